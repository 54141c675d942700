#include "game/world/camera/camera_position_trigger.h"

#include <gtest/gtest.h>

#include "tests/game/world/camera/camera_fixture.h"

namespace frostpick {

namespace {

using camera_testing::Near;
using engine::Vector3;

// A trigger box of edge 4 at the origin; the avatar waits at x = -10 and the camera follows it.
class CameraTriggerTest : public camera_testing::CameraWorldTest {
 protected:
  CameraPositionTrigger* trigger = nullptr;

  void SetUp() override {
    CameraWorldTest::SetUp();
    engine::GameObject& volume = Create("SiteView");
    auto* box = volume.AddComponent<engine::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    trigger = volume.AddComponent<CameraPositionTrigger>();
    trigger->pos = Vector3(0, 5, 0);
    Follower(Vector3(0, 4, -6));
    Step();
  }
  void Walk(engine::GameObject& who, const Vector3& to) {
    who.transform().SetPosition(to);
    Step();  // the next physics step reports the overlap
  }
};

TEST_F(CameraTriggerTest, EnteringParksTheFollowerAndGlidesFiveUpOverTheDuration) {
  follower->angularFrequency = 0;  // a spring without pull: the camera stands still until the touch
  const Vector3 atEntry = cam().position();
  Walk(*avatar, {0, 0, 0});
  ASSERT_FALSE(follower->enabled());
  tw.StepSeconds(0.5);
  const float halfway = cam().position().y - atEntry.y;
  EXPECT_GT(halfway, 1.5f);
  EXPECT_LT(halfway, 3.5f);
  tw.StepSeconds(0.6);
  EXPECT_THAT(cam().position(), Near(atEntry + Vector3(0, 5, 0), 1e-4f));
  EXPECT_TRUE(LooksAt(avatar->transform().position()));

  // The avatar moves about inside: the camera stays put but keeps looking at it.
  Walk(*avatar, {1, 0, 1});
  EXPECT_THAT(cam().position(), Near(atEntry + Vector3(0, 5, 0), 1e-4f));
  EXPECT_TRUE(LooksAt(avatar->transform().position()));
}

TEST_F(CameraTriggerTest, AnAbsolutePositionIsUsedAsItIs) {
  trigger->offset = false;
  trigger->pos = Vector3(3, 9, -4);
  Walk(*avatar, {0, 0, 0});
  tw.StepSeconds(1.1);
  EXPECT_THAT(cam().position(), Near(Vector3(3, 9, -4), 1e-4f));
}

TEST_F(CameraTriggerTest, LeavingResumesFollowingFromTheCurrentPositionAtRest) {
  Walk(*avatar, {0, 0, 0});
  tw.StepSeconds(1.1);
  const Vector3 parked = cam().position();
  Walk(*avatar, {0, 0, -10});
  ASSERT_TRUE(follower->enabled());
  // It resumed from where the camera stood, at rest; from there it drifts toward the avatar smoothly.
  EXPECT_THAT(cam().position(), Near(parked, 0.1f));
  tw.StepSeconds(30.0);
  EXPECT_THAT(cam().position(), Near(Vector3(0, 4, -16), 1e-3f));
}

TEST_F(CameraTriggerTest, OtherLayersNeitherParkNorResume) {
  engine::GameObject& crate = Body("Crate", {10, 0, 0}, 0);
  Walk(crate, {0, 0, 0});
  EXPECT_TRUE(follower->enabled());
  const Vector3 before = cam().position();
  tw.StepSeconds(1.0);
  EXPECT_THAT(cam().position(), Near(before, 1e-3f)) << "no glide";

  Walk(*avatar, {0, 0, 0.5f});
  ASSERT_FALSE(follower->enabled());
  Walk(crate, {10, 0, 0});
  EXPECT_FALSE(follower->enabled()) << "the crate leaving doesn't hand the camera back";
}

TEST_F(CameraTriggerTest, AnAvatarWithTwoCollidersParksOnceAndResumesWhenBothHaveLeft) {
  engine::GameObject& hand = Create("Hand", &avatar->transform());
  hand.SetLayer(camera_testing::kPlayerLayer);
  hand.transform().SetLocalPosition({1.5f, 0, 0});
  hand.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);

  follower->angularFrequency = 0;
  const Vector3 atEntry = cam().position();
  Walk(*avatar, {-2.5f, 0, 0});  // only the hand is in
  ASSERT_FALSE(follower->enabled());
  tw.StepSeconds(0.3);
  Walk(*avatar, {0, 0, 0});  // the body follows in mid-glide
  tw.StepSeconds(1.0);
  EXPECT_THAT(cam().position(), Near(atEntry + Vector3(0, 5, 0), 1e-4f)) << "one glide, five up";

  Walk(*avatar, {-3.5f, 0, 0});  // the body is out, the hand still in
  EXPECT_FALSE(follower->enabled());
  Walk(*avatar, {-10, 0, 0});
  EXPECT_TRUE(follower->enabled());
}

TEST_F(CameraTriggerTest, DisablingTheTriggerHandsTheCameraBack) {
  Walk(*avatar, {0, 0, 0});
  ASSERT_FALSE(follower->enabled());
  trigger->SetEnabled(false);
  EXPECT_TRUE(follower->enabled());
}

}  // namespace

}  // namespace frostpick
