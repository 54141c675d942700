#pragma once
#include <cstdint>

namespace frostpick::Helpers {

// The game's one rounding rule for amounts derived from floating-point values: to the nearest
// integer, exact halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2).
// Independent of the floating-point environment's rounding mode. Pass floats as they are: a float
// converts to double exactly, so single-precision formulas keep their result.
double RoundHalfToEven(double value);

// RoundHalfToEven as a 32-bit amount, saturated at the 32-bit limits; NaN gives 0.
int32_t RoundToInt(double value);

// a + b and a - b without 32-bit overflow: results past a limit stay at that limit.
int32_t SaturatingAdd(int32_t a, int32_t b);
int32_t SaturatingSubtract(int32_t a, int32_t b);

}  // namespace frostpick::Helpers
