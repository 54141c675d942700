/*
 * Turns each pointer event into the matching press, move or release on the device, keeping no
 * state of its own.
 */
#include "engine/gl/pointer_bridge.h"

namespace engine::gl {

void FeedPointer(engine::PointerDevice& device, const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down:
      device.Press(event.position);
      break;
    case PointerPhase::Move:
      device.MoveTo(event.position);
      break;
    case PointerPhase::Up:
      device.Release(event.position);
      break;
  }
}

}  // namespace engine::gl
