#pragma once
#include <cstdint>
#include <span>

#include "engine/core/enum_names.h"

namespace engine {

// Ease curves: map the linear progress t in [0, 1] to the eased progress (0 at 0, 1 at 1; elastic and
// back curves leave [0, 1] in between). The integers are stable: data files store them.
enum class Ease : uint8_t {
  Linear = 0,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Content files may name a curve ("OutCubic") as well as give its number.
inline constexpr EnumValueName kEaseNames[kEaseCount] = {
    {0, "Linear"},      {1, "InSine"},      {2, "OutSine"},     {3, "InOutSine"},   {4, "InQuad"},
    {5, "OutQuad"},     {6, "InOutQuad"},   {7, "InCubic"},     {8, "OutCubic"},    {9, "InOutCubic"},
    {10, "InQuart"},    {11, "OutQuart"},   {12, "InOutQuart"}, {13, "InQuint"},    {14, "OutQuint"},
    {15, "InOutQuint"}, {16, "InExpo"},     {17, "OutExpo"},    {18, "InOutExpo"},  {19, "InCirc"},
    {20, "OutCirc"},    {21, "InOutCirc"},  {22, "InElastic"},  {23, "OutElastic"}, {24, "InOutElastic"},
    {25, "InBack"},     {26, "OutBack"},    {27, "InOutBack"},  {28, "InBounce"},   {29, "OutBounce"},
    {30, "InOutBounce"}};
constexpr std::span<const EnumValueName> EnumValueNames(Ease) { return kEaseNames; }

// Every tween starts with this curve unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back curves: how far they pull back before (in) or shoot past after (out) the motion.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic curves: amplitude of the swing (values below 1 act as 1) and its period in units of the
// tween's duration; period 0 picks 0.3 (in, out) or 0.45 (in-out).
inline constexpr float kDefaultAmplitude = 1.0f;
inline constexpr float kDefaultPeriod = 0.0f;

// The first curve parameter a tween gets by default for `ease`: the overshoot for back curves,
// the amplitude for all others (only elastic curves read it).
constexpr float DefaultAmplitudeOrOvershoot(Ease ease) {
  return ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack ? kDefaultOvershoot
                                                                                   : kDefaultAmplitude;
}

// `t` is clamped into [0, 1]. `amplitudeOrOvershoot` is the elastic amplitude or the back overshoot;
// `period` is read by elastic curves only.
float EvaluateEase(Ease ease, float t, float amplitudeOrOvershoot, float period);
inline float EvaluateEase(Ease ease, float t) {
  return EvaluateEase(ease, t, DefaultAmplitudeOrOvershoot(ease), kDefaultPeriod);
}

// "OutQuad" and so on; "?" for a value outside the enumeration.
const char* EaseName(Ease ease);

}  // namespace engine
