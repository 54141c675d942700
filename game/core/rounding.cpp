/*
 * Turns floating-point amounts into integers and does 32-bit addition and subtraction that stop at
 * the type's limits. RoundToInt builds on RoundHalfToEven; the arithmetic pair stands alone.
 */
#include "game/core/rounding.h"

#include <cmath>
#include <limits>

namespace frostpick::Helpers {

double RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return value;
  const double down = std::floor(value);
  const double fraction = value - down;  // exact: both share the binade or `down` is smaller
  if (fraction > 0.5) return down + 1.0;
  if (fraction < 0.5) return down;
  // An exact half: 2.5 has down 2, which is even, so 2; -2.5 has down -3, whose remainder is -1,
  // so it goes up to -2.
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

int32_t RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfToEven(value);
  // The limits are tested before the cast, since converting an out-of-range double to int32_t is
  // undefined; infinities end here too.
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Widened first: the 64-bit sum cannot overflow, whereas a signed 32-bit one could, which is
  // undefined.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

int32_t SaturatingSubtract(int32_t a, int32_t b) {
  const int64_t difference = static_cast<int64_t>(a) - b;
  if (difference > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (difference < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(difference);
}

}  // namespace frostpick::Helpers
