/*
 * Drives a follow camera frame by frame and compares its position and look point with values
 * worked out by hand. Each test places the camera or the avatar, adds a controller through the
 * shared helper, sets its fields and only then steps the world. The fields must be set before the
 * first step, because that step already runs the controller's start and moves the camera.
 */
#include "game/world/camera/simple_camera_controller.h"

#include <gtest/gtest.h>

#include "tests/game/world/camera/camera_fixture.h"

namespace frostpick {

namespace {

using camera_testing::Near;
using engine::Vector3;

class SimpleCameraTest : public camera_testing::CameraWorldTest {
 protected:
  SimpleCameraController& Simple(bool instant) {
    auto* s = Create("Rig").AddComponent<SimpleCameraController>();
    s->target.Reset(&avatar->transform());
    s->setInstantAtStart = instant;
    return *s;
  }
};

TEST_F(SimpleCameraTest, WithoutATargetItDrivesTheCameraToTheOriginLookingAlongZ) {
  cam().SetPosition({8, 0, 0});
  SimpleCameraController& s = Simple(false);
  s.target.Reset();
  // Half the remaining way each frame: x goes from 8 to 4 in one step, and thirty more halvings
  // leave about 4e-9, well inside the tolerance.
  s.lerpAmount = 0.5f;
  Step();
  EXPECT_THAT(cam().position(), Near(Vector3(4, 0, 0), 1e-5f));
  Step(30);
  EXPECT_THAT(cam().position(), Near(Vector3(0, 0, 0), 1e-4f));
  EXPECT_THAT(cam().forward(), Near(Vector3(0, 0, 1), 1e-4f));
  EXPECT_EQ(s.curLookPoint, Vector3(0, 0, 1));
}

TEST_F(SimpleCameraTest, TheShareOfTheWayPerFrameIsClampedToZeroToOne) {
  struct Case {
    float lerpAmount;
    float shareCovered;
  };
  // The last two shares lie outside the range: 4 must act as 1 without overshooting, and -2 as 0
  // without backing away.
  const Case cases[] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {4.0f, 1.0f}, {-2.0f, 0.0f}};
  for (const Case& c : cases) {
    const Vector3 start(0, 20, 0);
    cam().SetPosition(start);
    SimpleCameraController& s = Simple(false);
    s.lerpAmount = c.lerpAmount;
    avatar->transform().SetPosition({0, 0, 0});
    const Vector3 pose = s.offset;  // target at the origin
    Step();
    EXPECT_THAT(cam().position(), Near(start + (pose - start) * c.shareCovered, 1e-4f)) << c.lerpAmount;
    avatar->transform().SetPosition({3, 0, 1});  // a moving target: share 1 is there every frame
    Step();
    if (c.shareCovered == 1.0f) {
      EXPECT_THAT(cam().position(), Near(Vector3(3, 0, 1) + pose, 1e-4f));
    }
    if (c.shareCovered == 0.0f) {
      EXPECT_EQ(cam().position(), start);
    }
    // The rig goes before the next case, or two controllers would drive the same camera.
    engine::Object::DestroyImmediate(&s.gameObject());
  }
}

TEST_F(SimpleCameraTest, StartJumpsToThePoseAndASmoothedLookPointTrailsTheTarget) {
  avatar->transform().SetPosition({2, 0, 2});
  SimpleCameraController& s = Simple(true);
  s.lerpLookPoint = true;
  s.lerpLookPointAmount = 0.5f;
  s.lookAtOffset = Vector3(0, 1, 0);
  Step();  // Start: the pose at once
  // Target (2, 0, 2) plus the default offset (10, 10, -10).
  EXPECT_THAT(cam().position(), Near(Vector3(12, 10, -8), 1e-5f));
  EXPECT_EQ(s.curLookPoint, Vector3(2, 1, 2));

  avatar->transform().SetPosition({6, 0, 2});
  Step();
  EXPECT_THAT(s.curLookPoint, Near(Vector3(4, 1, 2), 1e-5f)) << "half the way";
  EXPECT_TRUE(LooksAt(s.curLookPoint));
  // These are the unsmoothed goals: the look point here is already at x 6 while the smoothed one
  // is at 4.
  const SimpleCameraController::CameraParams p = s.GetCameraParams();
  EXPECT_EQ(p.position, Vector3(16, 10, -8));
  EXPECT_EQ(p.lookPoint, Vector3(6, 1, 2));
}

}  // namespace

}  // namespace frostpick
