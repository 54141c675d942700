#pragma once
// The developer overlay (Dear ImGui), toggled with F1: frame time and the renderer's counts, plus any
// panels the caller draws (the object hierarchy, the selected object's fields) through `panels`.
#include <functional>
#include <memory>
#include <string>

#include "engine/gl/renderer.h"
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

  // Draws over the frame just rendered when visible; does nothing otherwise.
  void Draw(double frameMilliseconds, const RenderStats& stats);

 private:
  bool visible_ = false;
};

}  // namespace engine::gl
