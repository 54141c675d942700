/*
 * Computes each quality step from scratch and finds the ladder's end by comparing neighbouring
 * steps.
 */
#include "engine/gl/frame_quality.h"

#include <algorithm>

namespace engine::gl {
namespace {
constexpr float kScaleStep = 0.75f;
}  // namespace

FrameQuality FrameQuality::Step(int step, float pixelRatio) {
  FrameQuality quality;
  if (step <= 0) return quality;
  quality.softShadows = false;
  const float floor = 1.0f / std::max(pixelRatio, 1.0f);
  // At ratio 2 the floor is 0.5, so steps 2 to 4 give 0.75, 0.5625 and 0.5.
  for (int i = 1; i < step && quality.sceneScale > floor; ++i)
    quality.sceneScale = std::max(floor, quality.sceneScale * kScaleStep);
  return quality;
}

int FrameQuality::LastStep(float pixelRatio) {
  // The search ends because the floor makes neighbouring steps equal.
  int step = 1;
  while (!(Step(step + 1, pixelRatio) == Step(step, pixelRatio))) ++step;
  return step;
}

}  // namespace engine::gl
