/*
 * Walks an avatar in and out of a building site and counts the requests the site puts on the
 * message bus while the avatar stands inside. Physics starts and stops a site's stream of
 * requests, and the state of its building shows or hides the site itself. The test's subscriber
 * only counts, without depositing anything, so the building stays unfinished unless a test
 * completes it directly.
 */
#include "game/buildings/building_trigger.h"

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/buildings/building_messages.h"
#include "game/core/mediator_callback.h"
#include "tests/game/buildings/building_fixture.h"

namespace frostpick {

namespace {

using engine::LogLevel;
using GameMessages::TryAddResourceToBuilding;
using Helpers::Mediator;
using Helpers::MediatorCallback;

constexpr int kPlayerLayer = 8;
constexpr engine::Vector3 kOutside{0, 0, -20};
constexpr engine::Vector3 kInside{0, 0, 10};

// A site at z = 10 and an avatar (a kinematic body on the "Player" layer) that walks in and out.
class BuildingTriggerTest : public frostpick_test::BuildingWorldTest {
 protected:
  Building* building = nullptr;
  BuildingTrigger* trigger = nullptr;
  engine::GameObject* avatar = nullptr;
  int requests = 0;

  void SetUp() override {
    BuildingWorldTest::SetUp();
    engine::Layers::SetName(kPlayerLayer, "Player");
    // Each request must name this building, so one sent for another building, or for none, fails
    // the running test.
    Mediator::Find()->Subscribe(MediatorCallback<TryAddResourceToBuilding>(
        [this](const TryAddResourceToBuilding& m) {
          EXPECT_EQ(m.building.get(), building);
          ++requests;
        }));
    building = &NewBuilding("Hut", {.blocks = 2, .cost = 100, .position = {0, 0, 10}});
    trigger = NewSite("Site", building);
    avatar = &NewWalker("Avatar", kPlayerLayer);
    Step();
  }
  // Layer names are set through static calls and would otherwise carry over into the next test.
  void TearDown() override { engine::Layers::Reset(); }

  // The building is assigned after AddComponent on an active object, so the trigger can take it up
  // only later, in the Step that callers run before they look at the site.
  BuildingTrigger* NewSite(const char* name, Building* feeds) {
    engine::GameObject& go = Create(name);
    go.transform().SetPosition(kInside);
    go.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* t = go.AddComponent<BuildingTrigger>();
    t->building = feeds;
    return t;
  }
  engine::GameObject& NewWalker(const char* name, int layer) {
    engine::GameObject& go = Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition(kOutside);
    go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go.AddComponent<engine::SphereCollider>();
    return go;
  }
  void Walk(engine::GameObject& who, const engine::Vector3& to) {
    who.transform().SetPosition(to);
    Step(2);  // the physics step that sees the move, then a frame of routines
  }
};

TEST_F(BuildingTriggerTest, RequestsRunWhileTheAvatarStandsInTheSite) {
  EXPECT_TRUE(trigger->gameObject().activeSelf());
  Step(5);
  EXPECT_EQ(requests, 0);

  Walk(*avatar, kInside);
  EXPECT_TRUE(trigger->IsBuilding());
  // Walk runs two frames and requests already fall in them, so the later checks count from here
  // and not from zero.
  const int atEntry = requests;
  EXPECT_GE(atEntry, 1);
  Step(10);  // interval 0.01 s at 60 frames a second: one request per frame
  EXPECT_EQ(requests, atEntry + 10);

  Walk(*avatar, kOutside);
  EXPECT_FALSE(trigger->IsBuilding());
  const int atExit = requests;
  Step(10);
  EXPECT_EQ(requests, atExit);

  Walk(*avatar, kInside);  // coming back restarts the requests
  EXPECT_TRUE(trigger->IsBuilding());
  Step(3);
  EXPECT_GT(requests, atExit);
}

// An avatar of several colliders enters a site once: still one request a frame, not one per collider.
TEST_F(BuildingTriggerTest, OneRequestStreamPerSiteHoweverManyCollidersEnter) {
  // With the avatar's own, three colliders on the player layer now enter; a stream for each would
  // give 30 requests in the ten frames below, not 10.
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& part = Create("Part", &avatar->transform());
    part.SetLayer(kPlayerLayer);
    part.transform().SetLocalPosition({0.2f * static_cast<float>(i + 1), 0, 0});
    part.AddComponent<engine::SphereCollider>();
  }
  Step();
  Walk(*avatar, kInside);
  const int atEntry = requests;
  Step(10);
  EXPECT_EQ(requests, atEntry + 10);
}

TEST_F(BuildingTriggerTest, TheIntervalSpacesTheRequestsInGameTime) {
  trigger->addResourceInterval = 0.1f;
  Walk(*avatar, kInside);
  const int atEntry = requests;
  tw.StepSeconds(1.0);
  // Ten intervals of 0.1 s fit in the second; the tolerance of one covers where in an interval the
  // window starts.
  EXPECT_NEAR(requests - atEntry, 10, 1);
}

TEST_F(BuildingTriggerTest, CollidersOnOtherLayersNeitherStartNorStop) {
  engine::GameObject& crate = NewWalker("Crate", 0);
  Walk(crate, kInside);
  Step(5);
  EXPECT_EQ(requests, 0);

  Walk(*avatar, kInside);
  const int started = requests;
  // The crate leaves while the avatar stays: an exit that ignored the layer would stop the stream
  // here.
  Walk(crate, kOutside);
  Step(2);
  EXPECT_TRUE(trigger->IsBuilding());
  EXPECT_GT(requests, started);
}

TEST_F(BuildingTriggerTest, TheSiteFollowsItsBuildingAndGoesAtCompletion) {
  Walk(*avatar, kInside);
  // No Step before the checks: the site has to hide within the SetActive call.
  building->gameObject().SetActive(false);
  EXPECT_FALSE(trigger->gameObject().activeSelf());
  EXPECT_FALSE(trigger->IsBuilding());
  const int hidden = requests;
  Step(5);
  EXPECT_EQ(requests, hidden);

  building->gameObject().SetActive(true);
  EXPECT_TRUE(trigger->gameObject().activeSelf());
  Step(3);  // the avatar is still inside: a fresh enter restarts the requests
  EXPECT_GT(requests, hidden);

  building->AddResource(Resource(ResourceType::ICEBLOCK, 100));
  EXPECT_FALSE(trigger->gameObject().activeSelf());
  const int done = requests;
  Step(5);
  EXPECT_EQ(requests, done);
}

TEST_F(BuildingTriggerTest, ASiteWithoutABuildingSaysSoAndDoesNothing) {
  BuildingTrigger* orphan = NewSite("Orphan Site", nullptr);
  Step();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "No building set in $Orphan Site building trigger"));
  // Both sites stand at the same spot, so the avatar enters the orphan too, and a request without
  // a building would fail the subscriber's check.
  Walk(*avatar, kInside);
  EXPECT_FALSE(orphan->IsBuilding());
}

TEST_F(BuildingTriggerTest, ASiteOfACompleteBuildingStartsHidden) {
  Building& done = NewBuilding("Done", {.blocks = 1, .cost = 10});
  // Completed before the site exists, so the site can't learn it from the completion event and
  // must check the building's state when it starts.
  done.AddResource(Resource(ResourceType::ICEBLOCK, 10));
  BuildingTrigger* site = NewSite("Done Site", &done);
  Step();
  EXPECT_FALSE(site->gameObject().activeSelf());
}

}  // namespace

}  // namespace frostpick
