#pragma once
// The 3D scene's own colour and depth target, for frames that draw the scene with fewer pixels than
// the framebuffer has: the scene goes here, is stretched over the framebuffer, and the screen's UI is
// drawn on top at the framebuffer's full size, so text and panels stay sharp. Internal to engine/gl:
// needs a current GL context.
#include <string>

#include "engine/gl/internal/gl_api.h"

namespace engine::gl {

class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget();

  // Links the stretching program; false with `error` naming what failed.
  bool Init(std::string& error);
  // Makes the target width x height pixels (kept while the size holds) and binds it for drawing.
  // False when the driver refuses the size: the caller draws into the framebuffer instead.
  bool Bind(int width, int height);
  // Draws what the target holds over the whole of the bound framebuffer's viewport, filtered.
  void Present(GLuint cornersVao) const;

  // The scene's side for a framebuffer's side at `scale` (0, 1]: at least one pixel.
  static int ScaledSide(int side, float scale);

 private:
  void Free();

  GLuint program_ = 0, framebuffer_ = 0, colour_ = 0, depth_ = 0;
  GLint image_ = -1;
  int width_ = 0, height_ = 0;
  bool complete_ = false;
};

}  // namespace engine::gl
