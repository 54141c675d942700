#pragma once
// Carries the window's primary pointer (mouse button 0, or a touch that reaches the window as it) into
// the engine's PointerDevice, so Input and the UI router see it like any other feed.
#include "engine/gl/window.h"
#include "engine/input/pointer_device.h"

namespace engine::gl {

// Down → Press, Move → MoveTo, Up → Release, at the event's position (framebuffer pixels, y up, which is
// the device's convention too). Any time between frames; the device latches it in the Input phase.
void FeedPointer(engine::PointerDevice& device, const PointerEvent& event);

}  // namespace engine::gl
