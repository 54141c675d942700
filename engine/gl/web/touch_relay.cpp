/*
 * Replays one frame of a pointer device's events, in order, as touches on the page.
 */
#include "engine/gl/web/touch_relay.h"

#include "engine/gl/web/page.h"
#include "engine/input/pointer_device.h"

namespace engine::gl {

void TouchRelay::Send(PointerDevice& source, int framebufferHeight, float pixelRatio) {
  source.Latch();
  const float ratio = pixelRatio > 0 ? pixelRatio : 1.0f;
  for (const PointerEvent& e : source.frameEvents()) {
    const double x = e.position.x / ratio;
    // CSS y runs down from the top: height 1200, y 200 and ratio 2 give 500.
    const double y = (static_cast<float>(framebufferHeight) - e.position.y) / ratio;
    const int kind = e.kind == PointerEvent::Press ? 0 : e.kind == PointerEvent::Move ? 1 : 2;
    frostpick_page_touch(kind, x, y);
  }
}

}  // namespace engine::gl
