#pragma once

namespace frostpick {

// Scalar maps and the numeric spring the camera follower rides on.
class Maths {
 public:
  // 4h·t − 4h·t²: 0 at t = 0 and 1, `height` at t = 0.5 (a jump arc over a unit interval).
  static float LinearToParabolic(float linear, float height);
  static float LinearToParabolicDerivative(float linear, float height);
  // Ma + (Mb − Ma) · clamp((t − a) / (b − a), 0, 1).
  static float Map(float a, float b, float Ma, float Mb, float t);
  static float MapUnclamped(float a, float b, float Ma, float Mb, float t);
  // One implicit-Euler step of a damped spring toward `targetValue`; stable for any step length.
  static void NumericSpring(float& value, float& velocity, float targetValue, float dampingRatio,
                            float angularFrequency, float dt);
};

}  // namespace frostpick
