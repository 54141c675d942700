/*
 * Compares the easing functions with values worked out separately. A table holds five samples for
 * each curve at its default parameters, and a smaller one covers the curves that take parameters.
 * Other tests loop over the whole enum to check the end points and the clamping of input outside 0
 * to 1, and look at defaults and names. No world or clock is needed, since every call depends on
 * its arguments alone.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

// One curve with its expected samples. For quadratic easing at t = 0.3, the in form gives 0.3 *
// 0.3 = 0.09, the out form 1 - 0.7 * 0.7 = 0.51 and the in-out form 2 * 0.09 = 0.18. An out curve
// is its in curve mirrored, out(t) = 1 - in(1 - t), which helps when checking a row: OutElastic at
// 0.1 is 1 - (-0.25) = 1.25.
struct EaseRow {
  Ease ease;
  // The samples lie on both sides of 0.5 and on it, so both halves of an in-out curve and the
  // point where they meet are covered. Values may leave 0 to 1: the elastic and back curves
  // overshoot.
  std::vector<std::pair<float, float>> points;  // (t, value of the closed form)
};

// Values of the textbook closed forms (elastic with amplitude 1 and period 0.3, in-out 0.45; back with
// overshoot 1.70158), computed independently in double precision.
const std::vector<EaseRow> kTable = {
    {Ease::Linear, {{0.1, 0.10000000f}, {0.3, 0.30000000f}, {0.5, 0.50000000f}, {0.75, 0.75000000f}, {0.9, 0.90000000f}}},
    {Ease::InSine, {{0.1, 0.01231166f}, {0.3, 0.10899348f}, {0.5, 0.29289322f}, {0.75, 0.61731657f}, {0.9, 0.84356553f}}},
    {Ease::OutSine, {{0.1, 0.15643447f}, {0.3, 0.45399050f}, {0.5, 0.70710678f}, {0.75, 0.92387953f}, {0.9, 0.98768834f}}},
    {Ease::InOutSine, {{0.1, 0.02447174f}, {0.3, 0.20610737f}, {0.5, 0.50000000f}, {0.75, 0.85355339f}, {0.9, 0.97552826f}}},
    {Ease::InQuad, {{0.1, 0.01000000f}, {0.3, 0.09000000f}, {0.5, 0.25000000f}, {0.75, 0.56250000f}, {0.9, 0.81000000f}}},
    {Ease::OutQuad, {{0.1, 0.19000000f}, {0.3, 0.51000000f}, {0.5, 0.75000000f}, {0.75, 0.93750000f}, {0.9, 0.99000000f}}},
    {Ease::InOutQuad, {{0.1, 0.02000000f}, {0.3, 0.18000000f}, {0.5, 0.50000000f}, {0.75, 0.87500000f}, {0.9, 0.98000000f}}},
    {Ease::InCubic, {{0.1, 0.00100000f}, {0.3, 0.02700000f}, {0.5, 0.12500000f}, {0.75, 0.42187500f}, {0.9, 0.72900000f}}},
    {Ease::OutCubic, {{0.1, 0.27100000f}, {0.3, 0.65700000f}, {0.5, 0.87500000f}, {0.75, 0.98437500f}, {0.9, 0.99900000f}}},
    {Ease::InOutCubic, {{0.1, 0.00400000f}, {0.3, 0.10800000f}, {0.5, 0.50000000f}, {0.75, 0.93750000f}, {0.9, 0.99600000f}}},
    {Ease::InQuart, {{0.1, 0.00010000f}, {0.3, 0.00810000f}, {0.5, 0.06250000f}, {0.75, 0.31640625f}, {0.9, 0.65610000f}}},
    {Ease::OutQuart, {{0.1, 0.34390000f}, {0.3, 0.75990000f}, {0.5, 0.93750000f}, {0.75, 0.99609375f}, {0.9, 0.99990000f}}},
    {Ease::InOutQuart, {{0.1, 0.00080000f}, {0.3, 0.06480000f}, {0.5, 0.50000000f}, {0.75, 0.96875000f}, {0.9, 0.99920000f}}},
    {Ease::InQuint, {{0.1, 0.00001000f}, {0.3, 0.00243000f}, {0.5, 0.03125000f}, {0.75, 0.23730469f}, {0.9, 0.59049000f}}},
    {Ease::OutQuint, {{0.1, 0.40951000f}, {0.3, 0.83193000f}, {0.5, 0.96875000f}, {0.75, 0.99902344f}, {0.9, 0.99999000f}}},
    {Ease::InOutQuint, {{0.1, 0.00016000f}, {0.3, 0.03888000f}, {0.5, 0.50000000f}, {0.75, 0.98437500f}, {0.9, 0.99984000f}}},
    {Ease::InExpo, {{0.1, 0.00195312f}, {0.3, 0.00781250f}, {0.5, 0.03125000f}, {0.75, 0.17677670f}, {0.9, 0.50000000f}}},
    {Ease::OutExpo, {{0.1, 0.50000000f}, {0.3, 0.87500000f}, {0.5, 0.96875000f}, {0.75, 0.99447573f}, {0.9, 0.99804688f}}},
    {Ease::InOutExpo, {{0.1, 0.00195312f}, {0.3, 0.03125000f}, {0.5, 0.50000000f}, {0.75, 0.98437500f}, {0.9, 0.99804688f}}},
    {Ease::InCirc, {{0.1, 0.00501256f}, {0.3, 0.04606080f}, {0.5, 0.13397460f}, {0.75, 0.33856217f}, {0.9, 0.56411011f}}},
    {Ease::OutCirc, {{0.1, 0.43588989f}, {0.3, 0.71414284f}, {0.5, 0.86602540f}, {0.75, 0.96824584f}, {0.9, 0.99498744f}}},
    {Ease::InOutCirc, {{0.1, 0.01010205f}, {0.3, 0.10000000f}, {0.5, 0.50000000f}, {0.75, 0.93301270f}, {0.9, 0.98989795f}}},
    {Ease::InElastic, {{0.1, 0.00195312f}, {0.3, -0.00390625f}, {0.5, -0.01562500f}, {0.75, 0.08838835f}, {0.9, -0.25000000f}}},
    {Ease::OutElastic, {{0.1, 1.25000000f}, {0.3, 0.87500000f}, {0.5, 1.01562500f}, {0.75, 1.00552427f}, {0.9, 0.99804688f}}},
    {Ease::InOutElastic, {{0.1, 0.00033916f}, {0.3, 0.02393889f}, {0.5, 0.50000000f}, {0.75, 0.98803056f}, {0.9, 0.99966084f}}},
    {Ease::InBack, {{0.1, -0.01431422f}, {0.3, -0.08019954f}, {0.5, -0.08769750f}, {0.75, 0.18259031f}, {0.9, 0.59117202f}}},
    {Ease::OutBack, {{0.1, 0.40882798f}, {0.3, 0.90713226f}, {0.5, 1.08769750f}, {0.75, 1.06413656f}, {0.9, 1.01431422f}}},
    {Ease::InOutBack, {{0.1, -0.03751855f}, {0.3, -0.07883348f}, {0.5, 0.50000000f}, {0.75, 1.09968184f}, {0.9, 1.03751855f}}},
    {Ease::InBounce, {{0.1, 0.01187500f}, {0.3, 0.06937500f}, {0.5, 0.23437500f}, {0.75, 0.52734375f}, {0.9, 0.92437500f}}},
    {Ease::OutBounce, {{0.1, 0.07562500f}, {0.3, 0.68062500f}, {0.5, 0.76562500f}, {0.75, 0.97265625f}, {0.9, 0.98812500f}}},
    {Ease::InOutBounce, {{0.1, 0.03000000f}, {0.3, 0.04500000f}, {0.5, 0.50000000f}, {0.75, 0.88281250f}, {0.9, 0.97000000f}}},
};

TEST(EaseTest, EveryCurveMatchesItsClosedForm) {
  // Stops the test when a curve is added to the enum without a row here, which would otherwise go
  // unchecked.
  ASSERT_EQ(kTable.size(), static_cast<size_t>(kEaseCount)) << "one row per curve";
  // The tolerance of 2e-6 leaves room for single-precision rounding in powers and sines, while the
  // expected values come from double precision.
  for (const EaseRow& row : kTable)
    for (auto [t, expected] : row.points)
      EXPECT_NEAR(EvaluateEase(row.ease, t), expected, 2e-6f) << EaseName(row.ease) << " at t=" << t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Casting the counter works because the enum values run from 0 to kEaseCount - 1 without gaps; a
  // gap would test a value that names no curve.
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    // This is strict for the exponential curves. The form behind the table, 2^(10(t - 1)), gives
    // about 0.00098 at t = 0, far more than 1e-6, so the end points need exact handling.
    EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-6f) << EaseName(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-6f) << EaseName(ease);
    // Compared exactly and not within a tolerance: a clamped -3 is evaluated as 0 and 7 as 1, so
    // the results must be identical.
    EXPECT_EQ(EvaluateEase(ease, -3), EvaluateEase(ease, 0)) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 7), EvaluateEase(ease, 1)) << EaseName(ease);
  }
}

// Checks that the optional parameters reach the formula. With the defaults OutElastic at 0.1 is
// 1.25, with amplitude 2 and period 0.5 it is about 1.669, so the two differ by 0.42, above the
// 0.3 asked for. The amplitude limit matters because the phase shift uses asin(1 / amplitude),
// which has no value for an amplitude of 0.5.
TEST(EaseTest, ElasticAndBackFollowTheirParameters) {
  // Elastic with amplitude 2 and period 0.5; back with overshoot 3 (closed forms, double precision).
  struct Row {
    Ease ease;
    // For elastic curves param1 is the amplitude and param2 the period. Back curves take the
    // overshoot as param1, and their rows leave param2 at 0.
    float param1, param2, t, expected;
  };
  // InBack is t * t * ((s + 1) * t - s), so s = 3 and t = 0.3 give 0.09 * (1.2 - 3) = -0.162. For
  // the first elastic row the phase shift is 0.5 / (2 pi) * asin(1 / 2) = 0.04167. The sine is
  // then taken at (0.1 - 0.04167) * 2 pi / 0.5, or 42 degrees, and 2 * 2^-1 * 0.66913 + 1 =
  // 1.66913.
  const Row rows[] = {
      {Ease::OutElastic, 2, 0.5f, 0.1f, 1.66913061f},    {Ease::OutElastic, 2, 0.5f, 0.3f, 0.97386788f},
      {Ease::OutElastic, 2, 0.5f, 0.9f, 0.99617911f},    {Ease::InElastic, 2, 0.5f, 0.3f, 0.00163326f},
      {Ease::InElastic, 2, 0.5f, 0.75f, -0.17677670f},   {Ease::InElastic, 2, 0.5f, 0.9f, 0.97814760f},
      {Ease::InOutElastic, 2, 0.5f, 0.3f, -0.04182066f}, {Ease::InOutElastic, 2, 0.5f, 0.9f, 0.99959169f},
      {Ease::InBack, 3, 0, 0.3f, -0.162f},               {Ease::InBack, 3, 0, 0.5f, -0.25f},
      {Ease::OutBack, 3, 0, 0.5f, 1.25f},                {Ease::OutBack, 3, 0, 0.9f, 1.026f},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(EvaluateEase(r.ease, r.t, r.param1, r.param2), r.expected, 2e-6f)
        << EaseName(r.ease) << " (" << r.param1 << ", " << r.param2 << ") at t=" << r.t;
  // The parameters change the curve: the default-parameter value differs.
  EXPECT_GT(std::abs(EvaluateEase(Ease::OutElastic, 0.1f) - EvaluateEase(Ease::OutElastic, 0.1f, 2, 0.5f)), 0.3f);
  // An amplitude below 1 could not reach the end value and acts as 1.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.2f, 0.5f, 0.3f), EvaluateEase(Ease::OutElastic, 0.2f, 1, 0.3f));
}

TEST(EaseTest, DefaultsAndNames) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  // The same parameter has a different default by family: the overshoot for back curves and 1 for
  // the amplitude of elastic ones.
  EXPECT_FLOAT_EQ(DefaultAmplitudeOrOvershoot(Ease::InOutBack), kDefaultOvershoot);
  EXPECT_FLOAT_EQ(DefaultAmplitudeOrOvershoot(Ease::OutElastic), 1.0f);
  EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
  // A value beyond the last curve must still give printable text, not read past the names.
  EXPECT_STREQ(EaseName(static_cast<Ease>(200)), "?");
}

}  // namespace
}  // namespace engine
