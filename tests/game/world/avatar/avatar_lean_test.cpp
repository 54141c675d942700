#include "game/world/avatar/avatar_lean.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

// A body walked by hand, as physics would, with the lean between it and its model.
class AvatarLeanTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    body_ = &Create("Player").transform();
    lean_ = Create("Lean", body_).AddComponent<AvatarLean>();
    Step(1, kFrame);
  }
  // `frames` frames at `speed` m/s, the heading turning by `turnRate` degrees a second; the body moves
  // only on every `stepEvery`th frame, as it does when physics steps less often than frames are drawn.
  void Walk(int frames, float speed, float turnRate, int stepEvery = 1) {
    for (int i = 0; i < frames; ++i) {
      if (++frame_ % stepEvery == 0) {
        const float dt = static_cast<float>(kFrame) * static_cast<float>(stepEvery);
        yaw_ += turnRate * dt;
        body_->SetRotation(engine::Euler(0, yaw_, 0));
        body_->SetPosition(body_->position() + body_->forward() * (speed * dt));
      }
      Step(1, kFrame);
    }
  }
  // Sideways tip of the model's up direction in the body's own frame: > 0 leans to the avatar's right.
  float Tip() const { return body_->InverseTransformDirection(lean_->transform().up()).x; }

  engine::Transform* body_ = nullptr;
  AvatarLean* lean_ = nullptr;
  float yaw_ = 0.0f;
  int frame_ = 0;
};

TEST_F(AvatarLeanTest, LeansIntoTheTurnInProportionToItsRateUpToTheLimit) {
  struct Case {
    float turnRate;
    float wantRoll;
  } cases[] = {
      {90.0f, 4.5f},     // a quarter turn a second
      {-90.0f, -4.5f},   // the same to the left
      {180.0f, 9.0f},
      {1000.0f, 12.0f},  // held at maxRollDegrees
      {0.0f, 0.0f},      // straight ahead
  };
  for (const Case& c : cases) {
    Walk(90, 3.0f, c.turnRate);
    EXPECT_NEAR(lean_->RollDegrees(), c.wantRoll, 0.05f) << "turning " << c.turnRate << " deg/s";
    if (c.wantRoll != 0.0f) {
      EXPECT_EQ(Tip() > 0, c.turnRate > 0) << "the top leans into the turn, " << c.turnRate;
    }
  }
}

TEST_F(AvatarLeanTest, EasesInRatherThanSnapping) {
  Walk(1, 3.0f, 180.0f);
  const float first = lean_->RollDegrees();
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 9.0f * 0.3f);
  Walk(60, 3.0f, 180.0f);
  EXPECT_NEAR(lean_->RollDegrees(), 9.0f, 0.05f);
}

TEST_F(AvatarLeanTest, StandsUprightWhenStoppedOrTurningOnTheSpot) {
  Walk(60, 3.0f, 180.0f);
  Walk(60, 0.0f, 0.0f);
  EXPECT_NEAR(lean_->RollDegrees(), 0.0f, 0.01f) << "stopped";
  Walk(60, 0.0f, 360.0f);
  EXPECT_NEAR(lean_->RollDegrees(), 0.0f, 0.01f) << "turning where it stands";
  EXPECT_NEAR(Tip(), 0.0f, 1e-3f);
}

TEST_F(AvatarLeanTest, PhysicsStepsSparserThanFramesGiveASteadyLean) {
  // The body moves on one frame in three: the frames between steps must not read as standing.
  Walk(120, 3.0f, 90.0f, 3);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 30; ++i) {
    Walk(1, 3.0f, 90.0f, 3);
    low = std::min(low, lean_->RollDegrees());
    high = std::max(high, lean_->RollDegrees());
  }
  EXPECT_GT(low, 4.0f);
  EXPECT_LT(high, 5.0f);
}

TEST_F(AvatarLeanTest, CrossingTheHeadingsSeamIsAnOrdinaryTurn) {
  yaw_ = 170.0f;
  body_->SetRotation(engine::Euler(0, yaw_, 0));
  Walk(90, 3.0f, 90.0f);  // through 180 / -180
  EXPECT_NEAR(lean_->RollDegrees(), 4.5f, 0.05f);
}

}  // namespace
}  // namespace frostpick
