/*
 * Checks how CameraController follows the avatar with a damped spring. The fixture places the
 * avatar at x = -10, and Follower() adds the controller with a target and an offset. The first
 * Step puts the camera straight at target plus offset, so tests step once before they move the
 * avatar. The spring's position and velocity live in the controller's own fields, which enabling
 * resets from the camera's transform.
 */
#include "game/world/camera/camera_controller.h"

#include <gtest/gtest.h>

#include "tests/game/world/camera/camera_fixture.h"

namespace frostpick {

namespace {

using camera_testing::Near;
using engine::Vector3;

class CameraControllerTest : public camera_testing::CameraWorldTest {};

TEST_F(CameraControllerTest, StartsAtTheOffsetWithDepthOnAndSettlesThereAfterTheTargetStops) {
  const Vector3 offset(0, 6, -8);
  Follower(offset);
  Step();
  EXPECT_EQ(cam().position(), avatar->transform().position() + offset);
  EXPECT_EQ(Vector3(follower->px, follower->py, follower->pz), cam().position());
  EXPECT_TRUE(camera->depthTextureMode & engine::kDepthTextureDepth);

  avatar->transform().SetPosition({4, 0, 3});
  tw.StepSeconds(0.5);
  EXPECT_THAT(cam().position(), ::testing::Not(Near(Vector3(4, 6, -5), 0.5f))) << "a spring, not a jump";
  tw.StepSeconds(30.0);
  EXPECT_THAT(cam().position(), Near(Vector3(4, 6, -5), 1e-3f));
  EXPECT_NEAR(follower->vx, 0.0f, 1e-3f);
  EXPECT_TRUE(LooksAt(avatar->transform().position()));
}

TEST_F(CameraControllerTest, AnUnderdampedSpringOvershootsAndSwingsIn) {
  Follower(Vector3(0, 0, -5));
  Step();
  avatar->transform().SetPosition({0, 0, 0});  // 10 units along +x
  float furthest = -100;
  for (int i = 0; i < 240; ++i) {
    Step();
    // The goal is x = 0, so a greatest x above 0.5 means the camera went past it.
    furthest = std::max(furthest, cam().position().x);
  }
  EXPECT_GT(furthest, 0.5f) << "ζ 0.1 passes the goal";
}

TEST_F(CameraControllerTest, ReEnablingRestartsAtRestFromWhereTheCameraStands) {
  Follower(Vector3(0, 5, -5));
  Step();
  avatar->transform().SetPosition({0, 0, 0});
  tw.StepSeconds(0.3);
  ASSERT_GT(std::abs(follower->vx), 1.0f) << "moving fast when parked";
  follower->SetEnabled(false);
  const Vector3 parkedAt(20, 30, 40);
  cam().SetPosition(parkedAt);
  Step();
  EXPECT_EQ(cam().position(), parkedAt) << "a parked follower leaves the camera alone";

  follower->SetEnabled(true);
  // Checked before any Step, because enabling itself must take over the camera's place and clear
  // the velocity; a kept speed would carry the camera off at once.
  EXPECT_EQ(Vector3(follower->px, follower->py, follower->pz), parkedAt);
  EXPECT_EQ(Vector3(follower->vx, follower->vy, follower->vz), Vector3(0.0f));
  Step();  // one fixed step of 0.02 s from rest, 60 units from the goal: well under a unit
  EXPECT_THAT(cam().position(), Near(parkedAt, 1.0f));
}

TEST_F(CameraControllerTest, WithoutATargetTheCameraStaysWhereItIs) {
  // The target is gone before the first Step, so even the initial placement at target plus offset
  // must not happen.
  Follower(Vector3(0, 5, -5)).target.Reset();
  cam().SetPosition({1, 2, 3});
  tw.StepSeconds(1.0);
  EXPECT_EQ(cam().position(), Vector3(1, 2, 3));
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

}  // namespace

}  // namespace frostpick
