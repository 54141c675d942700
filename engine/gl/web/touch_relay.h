#pragma once
// Hands what a program steers on a pointer device of its own (the built-in player) to the page as
// touch events on the game's canvas, one finger, so it comes back in through the browser and the
// window's touch handling exactly as a person's finger does.
namespace engine {
class PointerDevice;
}

namespace engine::gl {

class TouchRelay {
 public:
  // Latches `source` and sends its events of this frame: press → touchstart, move → touchmove,
  // release → touchend. Positions are framebuffer pixels (y up) of a canvas `framebufferHeight`
  // pixels high with `pixelRatio` pixels per CSS pixel.
  void Send(PointerDevice& source, int framebufferHeight, float pixelRatio);
};

}  // namespace engine::gl
