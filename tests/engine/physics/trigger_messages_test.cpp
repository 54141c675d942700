#include "engine/physics/internal/trigger_messages.h"

#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class TriggerTest : public WorldTest {
 protected:
  void SetUp() override { Layers::SetName(kPlayerLayer, "Player"); }
  void TearDown() override { Layers::Reset(); }
  PhysicsWorld& physics() { return PhysicsWorld::Of(world()); }

  // A static trigger box of edge 2 at the origin.
  GameObject& Site(const char* name = "Site") {
    GameObject& g = MakeBox(Create(name), vec::zero, {2, 2, 2}, true);
    Probe(g, "site ");
    return g;
  }
  // A weightless sphere on the "Player" layer that drifts along +x.
  Rigidbody& Player(const Vector3& at, float speed = 0) {
    GameObject& g = Create("Avatar");
    g.SetLayer(kPlayerLayer);
    g.transform().SetPosition(at);
    g.AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = g.AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({speed, 0, 0});
    return *rb;
  }
  TriggerProbe& Probe(GameObject& g, std::string label) {
    auto* p = g.AddComponent<TriggerProbe>();
    p->log = &events;
    p->label = std::move(label);
    return *p;
  }
  // The events with repeated stays folded (each stay step sends one to either side).
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < events.size(); ++i) {
      const bool repeat = i >= 2 && events[i - 2] == events[i] && events[i].find("stay") != std::string::npos;
      if (!repeat) out.push_back(events[i]);
    }
    return out;
  }

  std::vector<std::string> events;
};

TEST_F(TriggerTest, ABodyPassingThroughATriggerSendsEnterStayExitToBothSides) {
  Site();
  Rigidbody& avatar = Player({-3, 0, 0}, 5);
  Probe(avatar.gameObject(), "avatar ");
  tw.StepSeconds(2.0);
  EXPECT_THAT(Folded(), ElementsAre("site enter Avatar Player", "avatar enter Site Default", "site stay Avatar Player",
                                    "avatar stay Site Default", "site exit Avatar Player", "avatar exit Site Default"));
  // Crossing 2.5 m at 5 m/s in 0.02 s steps: about 25 steps inside.
  const auto stays = std::count(events.begin(), events.end(), "site stay Avatar Player");
  EXPECT_GT(stays, 20);
  EXPECT_LT(stays, 28);
  EXPECT_EQ(physics().triggerPairCount(), 0u);
}

TEST_F(TriggerTest, AKinematicBodyTeleportedIntoATriggersMiddleAndFarAwayEntersAndExits) {
  // Deep inside, then 25 m off in one step: the exit must come although no contact was ever shallow.
  // Sphere, box and capsule have closed-form tests; a capsule against the box trigger goes to Bullet.
  // A unit sphere filling a unit box exactly lost its exit to Bullet's penetration search.
  enum class Shape { Sphere, Box, Capsule };
  for (const float edge : {2.0f, 1.0f})
  for (const Shape shape : {Shape::Sphere, Shape::Box, Shape::Capsule}) {
    SCOPED_TRACE("shape " + std::to_string(static_cast<int>(shape)) + ", trigger edge " + std::to_string(edge));
    events.clear();
    GameObject& site = MakeBox(Create("Site"), vec::zero, {edge, edge, edge}, true);
    Probe(site, "site ");
    GameObject& avatar = Create("Avatar");
    avatar.SetLayer(kPlayerLayer);
    avatar.transform().SetPosition({0, 0, -25});
    if (shape == Shape::Sphere) avatar.AddComponent<SphereCollider>();
    if (shape == Shape::Box) avatar.AddComponent<BoxCollider>();
    if (shape == Shape::Capsule) avatar.AddComponent<CapsuleCollider>();
    avatar.AddComponent<Rigidbody>()->SetIsKinematic(true);
    tw.StepSeconds(0.1);
    avatar.transform().SetPosition(vec::zero);
    tw.StepSeconds(0.1);
    avatar.transform().SetPosition({0, 0, -25});
    tw.StepSeconds(0.1);
    events.erase(std::unique(events.begin(), events.end()), events.end());  // one side only: stays repeat
    EXPECT_THAT(events, ElementsAre("site enter Avatar Player", "site stay Avatar Player", "site exit Avatar Player"));
    Object::DestroyImmediate(&avatar);
    Object::DestroyImmediate(&site);
  }
}

TEST_F(TriggerTest, ASphereTriggerTouchesWhatItReachesAndNothingFurther) {
  // The closed-form tests at the edge: a sphere of radius 0.5 against a box of edge 2 (reach 1.5 along
  // a face, less towards a corner), another sphere and a lying capsule.
  struct Row {
    const char* other;
    Vector3 at;
    bool touches;
  };
  const Row rows[] = {
      {"box", {1.49f, 0, 0}, true},      {"box", {1.51f, 0, 0}, false},
      {"box", {1.3f, 1.3f, 0}, true},    {"box", {1.4f, 1.4f, 0}, false},  // corner: reach 1 + 0.5/sqrt(2)
      {"sphere", {0.99f, 0, 0}, true},   {"sphere", {1.01f, 0, 0}, false},
      {"capsule", {0, 0.99f, 0}, true},  {"capsule", {0, 1.01f, 0}, false},
      {"capsule", {1.49f, 0, 0}, true},  {"capsule", {1.51f, 0, 0}, false},  // past the end cap
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.other) + " at x " + std::to_string(r.at.x) + ", y " + std::to_string(r.at.y));
    events.clear();
    GameObject& fixed = Create("Fixed");
    if (std::string(r.other) == "box") fixed.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    if (std::string(r.other) == "sphere") fixed.AddComponent<SphereCollider>()->SetRadius(0.5f);
    if (std::string(r.other) == "capsule") {
      auto* capsule = fixed.AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(2);
      capsule->SetDirection(0);  // along x: the core runs from -0.5 to 0.5
    }
    GameObject& probe = Create("Probe");
    probe.SetLayer(kPlayerLayer);
    probe.transform().SetPosition(r.at);
    auto* reach = probe.AddComponent<SphereCollider>();
    reach->SetRadius(0.5f);
    reach->SetIsTrigger(true);
    probe.AddComponent<Rigidbody>()->SetIsKinematic(true);
    Probe(probe, "probe ");
    tw.StepSeconds(0.05);
    EXPECT_EQ(!events.empty(), r.touches);
    Object::DestroyImmediate(&probe);
    Object::DestroyImmediate(&fixed);
  }
}

TEST_F(TriggerTest, TwoCollidersOfOneBodyEnteringOneTriggerEachSendAnEnter) {
  Site();
  Rigidbody& avatar = Player({-3, 0, 0}, 5);
  Probe(avatar.gameObject(), "avatar ");
  GameObject& hand = Create("Hand", &avatar.transform());
  hand.SetLayer(kPlayerLayer);
  hand.transform().SetLocalPosition({0, 0.2f, 0});
  hand.AddComponent<SphereCollider>()->SetRadius(0.25f);
  tw.StepSeconds(0.5);
  std::vector<std::string> enters;
  for (const std::string& e : events)
    if (e.find("enter") != std::string::npos) enters.push_back(e);
  // The hand's messages also reach the body's object, where the avatar's behaviours live.
  EXPECT_THAT(enters, ElementsAre("site enter Avatar Player", "avatar enter Site Default", "site enter Hand Player",
                                  "avatar enter Site Default"));
}

TEST_F(TriggerTest, AStandingPairIsHeardOnTheObjectOfTheBodyItsColliderMovesWithNow) {
  // Avatar (body) > Cart (listens) > Hand (collider), standing in a site nobody listens to: nobody
  // hears the pair, until the cart gets a body of its own and the hand moves with it.
  MakeBox(Create("Site"), vec::zero, {2, 2, 2}, true);
  Rigidbody& avatar = Player({0, 0, 0});
  avatar.SetIsKinematic(true);
  GameObject& cart = Create("Cart", &avatar.transform());
  Probe(cart, "cart ");
  GameObject& hand = Create("Hand", &cart.transform());
  hand.SetLayer(kPlayerLayer);
  hand.AddComponent<SphereCollider>()->SetRadius(0.25f);
  tw.StepSeconds(0.1);
  ASSERT_TRUE(events.empty());
  cart.AddComponent<Rigidbody>()->SetIsKinematic(true);
  tw.StepSeconds(0.1);
  EXPECT_GT(std::count(events.begin(), events.end(), "cart stay Site Default"), 1);
}

TEST_F(TriggerTest, ATriggerBetweenStaticCollidersSendsNothingButAKinematicBodyDoes) {
  Site();
  GameObject& rock = MakeBox(Create("Rock"), vec::zero, vec::one);
  Probe(rock, "rock ");
  tw.StepSeconds(0.2);
  EXPECT_TRUE(events.empty());
  rock.AddComponent<Rigidbody>()->SetIsKinematic(true);
  tw.StepSeconds(0.05);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "site enter Rock Default");
}

TEST_F(TriggerTest, IgnoredLayerPairsSendNothing) {
  Site();
  physics().IgnoreLayerCollision(0, kPlayerLayer);
  Player({0, 0, 0});
  tw.StepSeconds(0.1);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(kPlayerLayer, 0));
  physics().IgnoreLayerCollision(0, kPlayerLayer, false);
  tw.StepSeconds(0.05);
  EXPECT_FALSE(events.empty());
}

// Leaving physics mid-overlap: the side that is still there hears an exit, the side that left hears
// nothing (its components have their own OnDisable). Coming back is a fresh enter.
TEST_F(TriggerTest, DisablingOrDeactivatingMidOverlapSendsAnExitToTheSideStillThere) {
  GameObject& site = Site();
  Rigidbody& avatar = Player({0, 0, 0});
  Probe(avatar.gameObject(), "avatar ");
  physics().Step(0.02f);
  events.clear();

  site.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_THAT(events, ElementsAre("avatar exit Site Default"));
  events.clear();
  physics().Step(0.02f);
  EXPECT_TRUE(events.empty());
  site.GetComponent<BoxCollider>()->SetEnabled(true);
  physics().Step(0.02f);
  EXPECT_THAT(events, ElementsAre("site enter Avatar Player", "avatar enter Site Default"));
  events.clear();

  avatar.gameObject().SetActive(false);
  EXPECT_THAT(events, ElementsAre("site exit Avatar Player"));
  events.clear();
  avatar.gameObject().SetActive(true);
  physics().Step(0.02f);
  EXPECT_THAT(events, ElementsAre("site enter Avatar Player", "avatar enter Site Default"));
  events.clear();

  Object::Destroy(&avatar.gameObject());
  Step();  // destroyed at the end of the frame
  EXPECT_THAT(Folded(), ::testing::Contains("site exit Avatar Player"));
  EXPECT_EQ(physics().triggerPairCount(), 0u);
}

// A behaviour that switches things off from inside its trigger messages.
class Disabler : public MonoBehaviour {
 public:
  GameObject* target = nullptr;
  bool immediate = false;
  void OnTriggerEnter(Collider&) override {
    if (immediate) Object::DestroyImmediate(target);
    else target->SetActive(false);
  }
};

TEST_F(TriggerTest, CallbacksMayDeactivateOrDestroyObjectsInThePairsBeingSent) {
  GameObject& site = Site();
  GameObject& other = Site("Other");
  Rigidbody& avatar = Player({0, 0, 0});
  Probe(avatar.gameObject(), "avatar ");
  auto* d = site.AddComponent<Disabler>();
  d->target = &other;
  physics().Step(0.02f);
  // The site's enter switched "Other" off before its own enter: nobody hears about "Other".
  EXPECT_THAT(events, ElementsAre("site enter Avatar Player", "avatar enter Site Default"));
  events.clear();
  other.SetActive(true);
  d->immediate = true;
  d->target = &avatar.gameObject();
  site.GetComponent<BoxCollider>()->SetEnabled(false);
  site.GetComponent<BoxCollider>()->SetEnabled(true);
  events.clear();
  physics().Step(0.02f);  // the site destroys the avatar in its enter; "Other" re-enters
  for (const std::string& e : events) EXPECT_EQ(e.find("avatar "), std::string::npos) << e;
  physics().Step(0.02f);
  EXPECT_EQ(physics().triggerPairCount(), 0u);
}

// Switches another object off when something leaves it.
class ExitDisabler : public MonoBehaviour {
 public:
  GameObject* target = nullptr;
  void OnTriggerExit(Collider&) override {
    if (target) target->SetActive(false);
  }
};

TEST_F(TriggerTest, EveryTriggerHearsTheExitWhenAnExitSwitchesAnotherPairOff) {
  // Made first, so its pair with its own site comes before the avatar's pairs.
  Rigidbody& bystander = Player({10, 0, 0});
  bystander.gameObject().SetName("Bystander");
  MakeBox(Create("Far"), {10, 0, 0}, {2, 2, 2}, true);
  Rigidbody& avatar = Player({0, 0, 0});
  GameObject& first = Site("First");
  first.AddComponent<ExitDisabler>()->target = &bystander.gameObject();
  Probe(MakeBox(Create("Second"), vec::zero, {2, 2, 2}, true), "second ");
  physics().Step(0.02f);
  events.clear();

  avatar.gameObject().SetActive(false);
  EXPECT_THAT(events, ElementsAre("site exit Avatar Player", "second exit Avatar Player"));
  events.clear();
  Object::DestroyImmediate(&avatar.gameObject());
  physics().Step(0.02f);
  EXPECT_TRUE(events.empty()) << "and nothing twice";
  EXPECT_EQ(physics().triggerPairCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
