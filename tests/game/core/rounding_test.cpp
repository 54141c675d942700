/*
 * Pins down conversion to 32-bit integers and arithmetic on them where plain casts and operators
 * would give a biased, wrapped or undefined result.
 */
#include "game/core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace frostpick {

namespace {

using namespace Helpers;

TEST(RoundingTest, NearestWithHalvesToEven) {
  struct Case {
    double in;
    int32_t out;
  };
  // The last row holds values where adding 0.5 in float and flooring would go wrong: 8388609 + 0.5
  // rounds to 8388610 before the floor.
  const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},     {-0.5, 0},   {-1.5, -2},
                        {-2.5, -2}, {2.4, 2},   {2.6, 3},    {-2.6, -3},   {0.0, 0},    {7.0, 7},
                        {0.49999997f, 0}, {46.5f, 46}, {47.5f, 48}, {8388609.0f, 8388609}};
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(RoundingTest, OutOfRangeSaturatesAndNaNIsZero) {
  EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt(-1e12), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(RoundingTest, SaturatingArithmetic) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(SaturatingAdd(kMax - 1, 5), kMax);
  EXPECT_EQ(SaturatingAdd(kMin + 1, -5), kMin);
  EXPECT_EQ(SaturatingAdd(2, 3), 5);
  EXPECT_EQ(SaturatingSubtract(kMin, 1), kMin);
  // The exact result is 2147483648, one above the maximum, because the negative range is one
  // longer.
  EXPECT_EQ(SaturatingSubtract(0, kMin), kMax);
  EXPECT_EQ(SaturatingSubtract(5, 3), 2);
}

}  // namespace

}  // namespace frostpick
