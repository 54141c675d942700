#pragma once
#include "engine/core/math.h"
#include "engine/input/pointer_device.h"

namespace engine {

// What game code reads: the current world's pointer as latched in this frame's Input phase (before
// Update), so every behaviour sees the same state all frame.
//
// Button 0 is the primary pointer (mouse button 0 or the first touch); buttons 1 and 2 are the mouse's
// other buttons; any other index reads false.
class Input {
 public:
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // pressed since the previous frame
  static bool GetMouseButtonUp(int button);    // released since the previous frame
  // The primary pointer's position in pixels, (0,0) at the bottom-left corner, z = 0.
  static Vector3 mousePosition();
  static int touchCount();
  // `index` below touchCount(), else std::out_of_range. Transient: copy what you keep.
  static const Touch& GetTouch(int index);
  static const PointerState& pointer();
};

}  // namespace engine
