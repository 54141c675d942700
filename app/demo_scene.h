#pragma once
// A small built-in scene drawn in window mode until the game's scenes supply their own draw lists:
// a lit ground with shadows, a few boxes (one see-through), drifting particles, a label over a box and
// a screen-space title panel.
#include "engine/gl/draw_list.h"

namespace frostpick {

class DemoScene {
 public:
  DemoScene();
  // The title panel's rectangle in pixels from the top-left corner of the frame (tests look for text there).
  static constexpr int kTitleLeft = 20, kTitleTop = 20, kTitleWidth = 440, kTitleHeight = 96;

  // Fills `list` (cleared first) for game time `seconds` and a framebuffer of width x height pixels.
  void Fill(engine::gl::DrawList& list, double seconds, int width, int height) const;

 private:
  engine::gl::MeshData ground_, box_;
};

}  // namespace frostpick
