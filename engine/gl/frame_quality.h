#pragma once
// How much a frame may cost to draw. The desktop draws everything in full; the browser page walks down
// a ladder of cheaper frames while frames come slower than it wants (engine/gl/web/window.cpp).
namespace engine::gl {

struct FrameQuality {
  // The share of the framebuffer's pixels, on each side, the 3D scene is drawn with (0, 1]; below 1 it
  // is stretched over the framebuffer, and the screen's UI still draws at full size.
  float sceneScale = 1.0f;
  // Twelve filtered shadow taps a pixel (the full look), else four.
  bool softShadows = true;

  // The ladder's step `step` (0: the full look) on a screen of `pixelRatio` framebuffer pixels per
  // CSS pixel: first the shadows take fewer taps, then each step draws the scene ×0.75 on a side, down
  // to one pixel per CSS pixel (as sharp as any plain screen) and no further.
  static FrameQuality Step(int step, float pixelRatio);
  // The ladder's last step on that screen: lower steps are the same frame.
  static int LastStep(float pixelRatio);

  bool operator==(const FrameQuality&) const = default;
};

}  // namespace engine::gl
