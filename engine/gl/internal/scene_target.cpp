/*
 * Draws a scene into an offscreen colour texture and depth buffer, then stretches the colour over
 * another framebuffer with a small program. Init must succeed before Present, which uses the
 * program it links. Bind leaves the target bound, so the caller has to bind the destination before
 * Present samples the colour texture. Free drops only the objects that depend on the size; the
 * program lives until the destructor.
 */
#include "engine/gl/internal/scene_target.h"

#include <algorithm>
#include <cmath>

#include "engine/gl/internal/gl_program.h"

namespace engine::gl {
namespace {

// Corners are expected in -1..1: -1 reads texture coordinate 0, and 1 reads 1.
const char* kStretchVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
  vUv = aCorner * 0.5 + 0.5;
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

}  // namespace

SceneTarget::~SceneTarget() {
  Free();
  if (program_) glDeleteProgram(program_);
}

bool SceneTarget::Init(std::string& error) {
  program_ = LinkProgram("scene stretch", kStretchVertex, kStretchFragment, error);
  if (!program_) return false;
  image_ = glGetUniformLocation(program_, "uScene");
  return true;
}

// Rounds to nearest: 1080 at 0.75 gives 810, while 1 at 0.3 rounds to 0 and is raised to 1.
int SceneTarget::ScaledSide(int side, float scale) {
  const float clamped = std::clamp(scale, 0.0f, 1.0f);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * clamped)));
}

void SceneTarget::Free() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Free harmless, as when the destructor follows a resize.
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
  complete_ = false;
}

bool SceneTarget::Bind(int width, int height) {
  if (width != width_ || height != height_) {
    Free();
    // Stored before the completeness check, so a refused size is not allocated again on each call;
    // Bind keeps returning false until the size changes.
    width_ = width;
    height_ = height;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
  return complete_;
}

// Leaves depth testing, blending and depth writes off; a later depth clear has no effect until the
// mask is turned back on.
void SceneTarget::Present(GLuint cornersVao) const {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(image_, 0);
  glBindVertexArray(cornersVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindTexture(GL_TEXTURE_2D, 0);  // never left where next frame's scene pass could read its own target
}

}  // namespace engine::gl
