// Contents: Timer's ticks and resets as a table of cases · Times: defaults, names, tweened factors ·
// Throttle: the interval and the limit on scene time, callbacks of 0 to 3 arguments, a scene load.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/core/func_tools.h"
#include "game/core/timer.h"
#include "game/core/times.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using Helpers::Timer;

// One row: ticks are fed in order, events is the full expected log and end is the time left
// afterwards. In the log, "u" with a value is an update, "c" a completion and "r" a reset.
struct TimerCase {
  const char* name;
  float interval;
  bool autoreset;
  std::vector<float> ticks;  // NaN: Reset()
  std::vector<std::string> events;
  float end;
};

class TimerTable : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTable, RaisesItsEventsInOrder) {
  const TimerCase& c = GetParam();
  Timer t(c.interval, c.autoreset);
  std::vector<std::string> events;
  // to_string rounds to six decimals before the cut to three characters, so 0.5 - 0.2 logs as
  // "u0.3" even if the float falls a hair below 0.3.
  t.OnUpdate.Add([&](float v) { events.push_back("u" + std::to_string(v).substr(0, 3)); });
  t.OnComplete.Add([&] { events.push_back("c"); });
  t.OnReset.Add([&] { events.push_back("r"); });
  for (float dt : c.ticks) {
    // NaN is the one float value that differs from itself, so this picks out the reset marker. An
    // == comparison with kReset would never match.
    if (dt != dt) t.Reset();
    else t.Tick(dt);
  }
  EXPECT_EQ(events, c.events) << c.name;
  EXPECT_FLOAT_EQ(t.CurrentTime(), c.end) << c.name;
}

const float kReset = std::numeric_limits<float>::quiet_NaN();

// Updates are expected only when the time really changes: a zero tick, or ticks past a completed
// interval, log nothing. In "overshoot dropped", 1.7 is cut to 1.0, completes and resets to 0. The
// extra 0.7 is lost, so the next 0.5 gives 0.5 and not 1.2. In "negative tick", 0.3 - 1 stops at
// 0. An automatic reset logs the same "u0.0", "r" pair as a manual one, after "c".
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTable,
    ::testing::Values(TimerCase{"zero tick", 1, false, {0}, {}, 0},
                      TimerCase{"two of 0.6", 1, false, {0.6f, 0.6f}, {"u0.6", "u1.0", "c"}, 1},
                      TimerCase{"two of 0.6, autoreset", 1, true, {0.6f, 0.6f}, {"u0.6", "u1.0", "c", "u0.0", "r"}, 0},
                      TimerCase{"completes once", 1, false, {1, 0.5f, 2}, {"u1.0", "c"}, 1},
                      TimerCase{"negative tick", 1, false, {0.5f, -0.2f, -1}, {"u0.5", "u0.3", "u0.0"}, 0},
                      TimerCase{"reset of a fresh timer", 1, false, {kReset}, {}, 0},
                      TimerCase{"reset midway", 1, false, {0.5f, kReset}, {"u0.5", "u0.0", "r"}, 0},
                      TimerCase{"overshoot dropped", 1, true, {1.7f, 0.5f}, {"u1.0", "c", "u0.0", "r", "u0.5"}, 0.5f}));

TEST(TimerInterval, SettingItClampsNothingAndRaisesNothing) {
  Timer t(2);
  int updates = 0;
  t.OnUpdate.Add([&](float) { ++updates; });
  t.Tick(1.5f);
  // The time of 1.5 now stands above the interval of 1, and it stays there unannounced until a
  // tick runs: 1.5 + 0.1 = 1.6, cut to 1.0.
  t.SetInterval(1);
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(t.CurrentTime(), 1.5f);
  t.Tick(0.1f);  // clamped to the new interval on the next tick
  EXPECT_FLOAT_EQ(t.CurrentTime(), 1.0f);
}

class TimesTest : public engine::testing::WorldTest {};

// Reading the factor of an empty name gives 1 like any unset name, while setting it, tweening it
// or asking for its delta time throws. The last check makes sure the refused calls stored nothing.
TEST_F(TimesTest, UnsetNamesHaveFactorOneAndEmptyNamesAreRefused) {
  EXPECT_FLOAT_EQ(Times::GetTimeScale("never-set"), 1.0f);
  EXPECT_FLOAT_EQ(Times::GetTimeScale(""), 1.0f);
  Times::SetTimeScale("slow", 0.5f);
  EXPECT_FLOAT_EQ(Times::GetTimeScale("slow"), 0.5f);
  // The unary plus turns each captureless lambda into a plain function pointer. Without it the
  // three lambdas have three different types and the braced list has no common element type to
  // deduce.
  for (auto call : {+[] { Times::SetTimeScale("", 2); }, +[] { (void)Times::DeltaTime(""); },
                    +[] { (void)Times::TweenTimeScale("", 2, 1); }}) {
    try {
      call();
      ADD_FAILURE() << "an empty name was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Wrong name given");
    }
  }
  EXPECT_FLOAT_EQ(Times::GetTimeScale(""), 1.0f);
}

TEST_F(TimesTest, DeltaTimeIsTheFrameDeltaTimesTheFactor) {
  Times::SetTimeScale("fast", 3);
  Step(1, 0.02);
  // The 0.02 s frame is scaled to 0.06 s for "fast", while a name without a factor gets the frame
  // delta unchanged.
  EXPECT_FLOAT_EQ(Times::DeltaTime("fast"), 3 * 0.02f);
  EXPECT_FLOAT_EQ(Times::DeltaTime("plain"), 0.02f);
}

TEST_F(TimesTest, ATweenOnANewNameStartsFromOneAndCarriesItsIdPrefix) {
  Times::TweenTimeScale("blob", 0, 1);
  EXPECT_FLOAT_EQ(Times::GetTimeScale("blob"), 1.0f);
  EXPECT_TRUE(engine::Tweens::IsTweening("$TimeScaleTween-blob"));
  // Thirty frames are 0.5 s of a 1 s tween. The factor is only required to lie strictly between
  // the ends, which leaves the choice of ease open. The 40 frames below bring the total to about
  // 1.17 s, past the end.
  Step(30, 1.0 / 60);
  const float midway = Times::GetTimeScale("blob");
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  Step(40, 1.0 / 60);
  EXPECT_FLOAT_EQ(Times::GetTimeScale("blob"), 0.0f);
}

class ThrottleTest : public engine::testing::WorldTest {
 protected:
  // Writes the scene clock directly, so a test can jump to any time, even backwards, without
  // running frames.
  void At(double sceneSeconds) { world().time().timeSinceLevelLoad = sceneSeconds; }
};

TEST_F(ThrottleTest, PassesCallsAnIntervalApartOnSceneTime) {
  std::vector<double> passed;
  auto throttled = Helpers::FuncTools::Throttle([&] { passed.push_back(engine::Time::timeSinceLevelLoad()); }, 1.0f);
  // The call at 0.0 passes and 0.5 is dropped. 1.0 is exactly one interval after the last passed
  // call, which is enough. 1.6 is dropped because the wait counts from 1.0, the last call that
  // passed.
  for (double t : {0.0, 0.5, 1.0, 1.6}) {
    At(t);
    throttled();
  }
  EXPECT_EQ(passed, (std::vector<double>{0.0, 1.0}));
}

TEST_F(ThrottleTest, MaxRepeatsLimitsTheWrappersLifeAndArgumentsPassThrough) {
  std::vector<int> got;
  // With an interval of 0 and calls 100 s apart, the limit of 2 is all that can hold a call back.
  // i = 0 gives 0 + 1 + 1 = 2 and i = 1 gives 3; the other three calls are dropped for good,
  // however much time passes.
  auto throttled = Helpers::FuncTools::Throttle<int, int, int>([&](int a, int b, int c) { got.push_back(a + b + c); },
                                                               0.0f, 2);
  for (int i = 0; i < 5; ++i) {
    At(i * 100.0);
    throttled(i, 1, 1);
  }
  EXPECT_EQ(got, (std::vector<int>{2, 3}));
  auto one = Helpers::FuncTools::Throttle<std::string>([&](std::string s) { got.push_back(int(s.size())); }, 1);
  one("abcd");
  EXPECT_EQ(got.back(), 4);
  EXPECT_EQ(Helpers::FuncTools::Identity(7), 7);
}

// The wrapper remembers the absolute scene time of its last passed call. After passing at 50 it
// stays silent until 51, even though the scene clock has gone back to 0 in between, so a wrapper
// that outlives its scene can be mute for a long time.
TEST_F(ThrottleTest, AWrapperKeptAcrossASceneLoadWaitsForTheOldTimePlusTheInterval) {
  int calls = 0;
  auto throttled = Helpers::FuncTools::Throttle([&] { ++calls; }, 1.0f);
  At(50);
  throttled();
  At(0);  // a new scene
  throttled();
  At(50.5);
  throttled();
  EXPECT_EQ(calls, 1);
  At(51);
  throttled();
  EXPECT_EQ(calls, 2);
}

}  // namespace

}  // namespace frostpick
