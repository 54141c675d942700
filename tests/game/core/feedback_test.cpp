/*
 * Checks the numeric helpers behind smooth motion: range mapping, a spring, PID controllers,
 * vector geometry, and the components that average or remember a transform. The pure functions are
 * called with small numbers whose results can be worked out by hand. The component tests move an
 * object and then Step, since a history takes its samples as frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/maths.h"
#include "game/core/pid.h"
#include "game/core/remember_initial_position.h"
#include "game/core/smoothed_transform.h"
#include "game/core/vector_tools.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(MathsTest, MapsAndArcs) {
  struct Case {
    float a, b, Ma, Mb, t, clamped, unclamped;
  };
  // 15 on 0 to 10 is 1.5 of the way, giving 250 on 100 to 200, or 200 when clamped. The last row
  // runs backwards: 2.5 is three quarters of the way from 10 to 0.
  const Case cases[] = {
      {0, 10, 100, 200, 15, 200, 250},
      {0, 10, 100, 200, 5, 150, 150},
      {0, 10, 100, 200, -5, 100, 50},
      {10, 0, 0, 1, 2.5f, 0.75f, 0.75f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Maths::Map(c.a, c.b, c.Ma, c.Mb, c.t), c.clamped);
    EXPECT_FLOAT_EQ(Maths::MapUnclamped(c.a, c.b, c.Ma, c.Mb, c.t), c.unclamped);
  }
  // The arc peaks at its given height halfway, where its slope is 0, and is back at 0 when t
  // reaches 1.
  EXPECT_FLOAT_EQ(Maths::LinearToParabolic(0.5f, 2), 2);
  EXPECT_FLOAT_EQ(Maths::LinearToParabolic(1, 2), 0);
  EXPECT_FLOAT_EQ(Maths::LinearToParabolicDerivative(0.5f, 2), 0);
}

TEST(MathsTest, NumericSpringRestsAndConverges) {
  struct Case {
    float x, v, target, dt;
    bool unchanged;
  };
  // A spring resting on its target stays put, and a time step of 0 changes nothing even with a
  // velocity of 5.
  const Case cases[] = {{3, 0, 3, 0.1f, true}, {0, 0, 10, 0.0f, true}, {0, 5, 10, 0.0f, true}};
  for (const Case& c : cases) {
    float x = c.x, v = c.v;
    Maths::NumericSpring(x, v, c.target, 0.5f, 8, c.dt);
    EXPECT_FLOAT_EQ(x, c.x);
    EXPECT_FLOAT_EQ(v, c.v);
  }
  float x = 0, v = 0;
  for (int i = 0; i < 50; ++i) Maths::NumericSpring(x, v, 10, 1, 20, 5.0f);  // huge steps stay stable
  EXPECT_NEAR(x, 10, 1e-3);
  x = 0, v = 0;
  // 600 steps of 1/60 s are ten seconds, long enough to settle within 0.001 of the target.
  for (int i = 0; i < 600; ++i) Maths::NumericSpring(x, v, 10, 0.7f, 10, 1 / 60.0f);
  EXPECT_NEAR(x, 10, 1e-3);
}

TEST(PidTest, FactorsAndFirstStep) {
  Helpers::PID p(2, 0, 0);
  EXPECT_FLOAT_EQ(p.Update(3, 0.1f), 6);
  Helpers::PID d(0, 0, 1);
  // The error before the first call counts as 0, so the first step gives (1 - 0) / 0.5 = 2. The
  // same error again has no slope and gives 0.
  EXPECT_FLOAT_EQ(d.Update(1, 0.5f), 2);
  EXPECT_FLOAT_EQ(d.Update(1, 0.5f), 0);
  Helpers::PID i(0, 1, 0);
  i.Update(2, 0.5f);
  // The integral adds error times dt: 2 x 0.5 twice makes 2.
  EXPECT_FLOAT_EQ(i.Update(2, 0.5f), 2);
  EXPECT_FLOAT_EQ(i.LastResult(), 2);
  Helpers::VectorPID vp(0, 0, 1);
  Vector3 r = vp.Update({1, 2, 3}, 0.5f);
  EXPECT_FLOAT_EQ(r.z, 6);
}

TEST(VectorToolsTest, LeftNormalAndProjections) {
  engine::LogCapture log;
  Vector3 left = VectorTools::LeftNormal({0, 0, 1});
  EXPECT_FLOAT_EQ(left.x, -1);
  EXPECT_EQ(VectorTools::LeftNormal({0, 3, 0}), Vector3(0.0f));
  // Must come before the zero vector call below, which does log a warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "parallel to up is not a zero vector";
  EXPECT_EQ(VectorTools::LeftNormal({0, 0, 0}), Vector3(0.0f));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LeftNormal called for zero vector"));
  // The axis has length 2 and the result is still 3 along x, so callers need not normalise it.
  EXPECT_EQ(VectorTools::NearestPointOnAxis({2, 0, 0}, {3, 4, 5}), Vector3(3, 0, 0));
  // The arguments are direction, point, then a point on the line: the line through (5, 5, 0) along
  // z passes nearest to (1, 1, 7) at (5, 5, 7).
  EXPECT_EQ(VectorTools::NearestPointOnLine({0, 0, 1}, {1, 1, 7}, {5, 5, 0}), Vector3(5, 5, 7));
  // Two points are equally near and the earlier one in the list wins.
  EXPECT_EQ(VectorTools::GetClosestPoint({0, 0, 0}, {{1, 0, 0}, {-1, 0, 0}, {3, 0, 0}}), Vector3(1, 0, 0));
  EXPECT_EQ(VectorTools::GetClosestPoint({0, 0, 0}, {}), Vector3(0.0f));
  EXPECT_TRUE(VectorTools::IsInForwardHemisphere({0, 0, 1}, {1, 0, 0.1f}));
  // A direction exactly at a right angle is not in the forward hemisphere.
  EXPECT_FALSE(VectorTools::IsInForwardHemisphere({0, 0, 1}, {1, 0, 0}));
  // The second component becomes z, which lays a 2D vector on the ground plane.
  EXPECT_EQ(VectorTools::x_y({1, 2}), Vector3(1, 0, 2));
  EXPECT_EQ(VectorTools::ClampY({1, 9, 1}, 0, 2), Vector3(1, 2, 1));
}

class SmoothingTest : public engine::testing::WorldTest {};

TEST_F(SmoothingTest, HistoryAveragesAndKeepsItsLength) {
  engine::GameObject& g = Create();
  auto* s = g.AddComponent<Helpers::SmoothedTransform>();
  s->positionHistoryLength = 3;
  Step(1);
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) {
    g.transform().SetPosition({x, 0, 0});
    Step(1);
  }
  EXPECT_EQ(s->PosHistory().size(), 3u);
  // Five frames were sampled but only 2, 3 and 4 are kept. The last two average 3.5, and asking
  // for 100 uses all three, giving 3.
  EXPECT_FLOAT_EQ(s->GetSmoothedPosition(2).x, 3.5f);
  EXPECT_FLOAT_EQ(s->GetSmoothedPosition(100).x, 3.0f);
  EXPECT_FLOAT_EQ(s->GetSmoothedPosition(0).x, 4.0f) << "steps are at least 1";
}

TEST_F(SmoothingTest, RotationAverageOfEqualSamplesIsTheSameRotation) {
  engine::GameObject& g = Create();
  Quaternion q = engine::Euler(10, 40, 0);
  g.transform().SetRotation(q);
  auto* single = Create().AddComponent<Helpers::SmoothedTransform>();
  single->quaternionHistoryLength = 1;
  single->transform().SetRotation(q);
  auto* s = g.AddComponent<Helpers::SmoothedTransform>();
  Step(3);
  EXPECT_NEAR(single->GetSmoothedRotation().w, q.w, 1e-5) << "one sample comes back unchanged";
  Quaternion avg = s->GetSmoothedRotation();
  // The average comes back with every sign flipped, which is the same rotation, since q and -q
  // turn alike. Code using it must not compare components with the original.
  EXPECT_NEAR(avg.w, -q.w, 1e-5);
  EXPECT_NEAR(avg.y, -q.y, 1e-5);
  g.transform().SetRotation(engine::Euler(10, 60, 0));
  Step(1);
  // The last two samples face 40 and 60 degrees, so their average faces 50.
  Quaternion mixed = s->GetSmoothedRotation(2);
  EXPECT_NEAR(glm::length(mixed), 1.0f, 1e-5) << "averages of unequal samples stay unit length";
  EXPECT_NEAR(engine::EulerAngles(mixed).y, 50, 0.5);
}

TEST_F(SmoothingTest, RememberInitialPositionPutsTheObjectBack) {
  engine::GameObject& parent = Create();
  parent.transform().SetPosition({1, 0, 0});
  engine::GameObject& g = Create("g", &parent.transform());
  g.transform().SetLocalPosition({0, 2, 0});
  // Added after the object is placed and before it moves: with no Step in between, the place is
  // recorded as the component is added.
  auto* r = g.AddComponent<Helpers::RememberInitialPosition>();
  g.transform().SetPosition({9, 9, 9});
  r->ResetPosition();
  EXPECT_EQ(g.transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(Helpers::RememberInitialPositionExtensions::GetInitialLocalPos(g.transform()), Vector3(0, 2, 0));
  // The parent carries no RememberInitialPosition, so asking for its initial position throws
  // instead of returning a default.
  EXPECT_THROW(Helpers::RememberInitialPositionExtensions::GetInitialPos(parent.transform()), std::logic_error);
}

}  // namespace

}  // namespace frostpick
