/*
 * Computes eased progress from linear progress. EvaluateEase clamps t and picks the formula; short
 * curves are written in place, the longer families use helpers. Out curves are mostly the in curve
 * turned around, 1 - f(1 - t), and in-out curves squeeze one of each into half the time and
 * height, so they meet at 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four arcs of the same parabola. Each later one is shifted so that its low point lies mid-arc and
// raised so that its ends touch 1. At t = 1 the shifted t is 0.125 / 2.75, whose term is 0.015625,
// and adding 0.984375 gives 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The phase shift that makes the swing pass through 0 at the start; amplitudes below 1 cannot reach
// the end value and are raised to 1.
float ElasticShift(float& amplitude, float period) {
  if (amplitude < 1) {
    amplitude = 1;
    // What the formula below yields for amplitude 1, as asin(1) is a quarter turn. The amplitude
    // is a reference, so the caller's swing is raised as well.
    return period / 4;
  }
  return period / kTwoPi * std::asin(1 / amplitude);
}

float InElastic(float t, float a, float p) {
  // The swing has only decayed to about a thousandth of its size at the start, so the end values
  // are returned outright.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.3f;
  const float s = ElasticShift(a, p);
  t -= 1;
  // At t = 0, the end of the motion, the shift makes the sine -1 / a, so the result is 1 for every
  // amplitude.
  return -(a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.3f;
  const float s = ElasticShift(a, p);
  return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.45f;
  const float s = ElasticShift(a, p);
  // Maps progress to -1..1. Both branches give 0.5 at 0: the first as 0.5 * 1, the second as 1 -
  // 0.5.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
  return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

float Pow(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) {
  // The factor makes the halves meet: for n = 3 at t = 0.5, 4 * 0.125 = 0.5 on the left and 1 - 1
  // / 2 on the right.
  return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(2 - 2 * t, n) / 2;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float a, float p) {
  // The circular curves depend on this clamp, since t above 1 would put a negative number under
  // their root.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The power is still about 0.001 at t = 0, so the start is forced to 0; OutExpo does the same
    // at its end.
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic: return InElastic(t, a, p);
    case Ease::OutElastic: return OutElastic(t, a, p);
    case Ease::InOutElastic: return InOutElastic(t, a, p);
    // Negative until t = a / (a + 1), about 0.63 for the default overshoot, which is the pull
    // back.
    case Ease::InBack: return t * t * ((a + 1) * t - a);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((a + 1) * u + a) + 1;
    }
    case Ease::InOutBack: {
      const float s = a * 1.525f;
      const float u = 2 * t;
      // At u = 1 both halves give 0.5 whatever s is, so scaling the overshoot opens no gap.
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      const float v = u - 2;
      return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumeration, which then acts as linear.
  return t;
}

const char* EaseName(Ease ease) {
  const int i = static_cast<int>(ease);
  // The table's names are literals, so their text ends in a terminator.
  return i >= 0 && i < kEaseCount ? kEaseNames[i].name.data() : "?";
}

}  // namespace engine
