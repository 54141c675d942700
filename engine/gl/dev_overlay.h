#pragma once
// The developer overlay (Dear ImGui), toggled with F1: the frame rate (frames per second of wall time)
// beside the work one frame took, the renderer's counts, plus any panels the caller draws (the object
// hierarchy, the selected object's fields) through `panels`. The panels open docked along the right
// edge, clear of the game's HUD in the top-left corner, and can be dragged anywhere.
#include <functional>
#include <memory>
#include <string>

#include "engine/gl/frame_drawer.h"
#include "engine/gl/window.h"

namespace engine::gl {

class DevOverlay {
 public:
  // Hooks into the window's input (its own callbacks keep being called) and the current GL context.
  // The window must outlive the overlay.
  explicit DevOverlay(Window& window);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  void Toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  // Called inside the overlay's frame; may use any ImGui call.
  std::function<void()> panels;
  // Text shown under the frame time in the overlay's first window (the game's frame-rate figures and
  // published values); asked once per drawn frame.
  std::function<std::string()> lines;

  // Draws over the frame just rendered when visible; does nothing otherwise. `workMilliseconds`: what
  // the frame itself took, without the wait for the next one.
  void Draw(double workMilliseconds, const RenderStats& stats);
  // The overlay is visible and the pointer is over one of its panels (or dragging one): the game must
  // not hear that press.
  bool WantsPointer() const;
  // Where a panel `width` wide opens: against the right edge of a `displayWidth` wide window.
  static float DockedX(float displayWidth, float width) { return displayWidth - width - kDockMargin; }
  static constexpr float kDockMargin = 10;
  static constexpr float kPanelWidth = 340;

 private:
  bool visible_ = false;
  // Frames counted over the last half second of wall time, for the rate shown.
  double rateWindowStart_ = -1;
  int rateFrames_ = 0;
  double framesPerSecond_ = 0;
};

}  // namespace engine::gl
