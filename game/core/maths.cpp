/*
 * Stateless float helpers: the spring's state stays with the caller, who passes the same value and
 * velocity to each step.
 */
#include "game/core/maths.h"

#include <algorithm>

namespace frostpick {

float Maths::LinearToParabolic(float linear, float height) {
  return 4 * height * linear - 4 * height * linear * linear;
}

float Maths::LinearToParabolicDerivative(float linear, float height) { return 4 * height - 8 * height * linear; }

float Maths::Map(float a, float b, float Ma, float Mb, float t) {
  // `a` and `b` must differ, as their difference divides. A reversed range works: Map(10, 0, 0, 1,
  // 8) gives -2 / -10 = 0.2.
  return Ma + (Mb - Ma) * std::clamp((t - a) / (b - a), 0.0f, 1.0f);
}

float Maths::MapUnclamped(float a, float b, float Ma, float Mb, float t) { return Ma + (Mb - Ma) * ((t - a) / (b - a)); }

void Maths::NumericSpring(float& value, float& velocity, float targetValue, float dampingRatio, float angularFrequency,
                          float dt) {
  const float f = 1 + 2 * dt * dampingRatio * angularFrequency;
  const float oo = angularFrequency * angularFrequency;
  const float hoo = dt * oo;
  const float hhoo = dt * hoo;
  const float detInv = 1 / (f + hhoo);
  // Keeps the old position, which the velocity line still needs after `value` is overwritten.
  const float x = value;
  value = detInv * (f * x + dt * velocity + hhoo * targetValue);
  velocity = detInv * (velocity + hoo * (targetValue - x));
}

}  // namespace frostpick
