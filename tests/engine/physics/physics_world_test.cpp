#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/physics_test_support.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

// Folds n raw bytes into h; the product wraps around as unsigned arithmetic does. Feeding the
// result back in as h chains several buffers, so their order changes the hash.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// A pile of boxes and spheres dropped on a ground, pushed by a kinematic sweeper, with a trigger that
// counts visits. Returns a hash of every transform's bits and the count of trigger messages.
uint64_t ScriptedRun() {
  TestWorld tw;
  MakeBox(tw.Create("Ground"), {0, -0.5f, 0}, {20, 1, 20});
  GameObject& site = MakeBox(tw.Create("Site"), {2, 1, 0}, {2, 2, 2}, true);
  std::vector<std::string> messages;
  site.AddComponent<TriggerProbe>()->log = &messages;
  std::vector<Transform*> moving;
  for (int i = 0; i < 24; ++i) {
    GameObject& g = tw.Create("Piece");
    // Piece 5, for example, starts at x = 1 * 0.6 - 1 = -0.4, y = 1 + 3.5 = 4.5 and z = 1 * 0.6 -
    // 0.6 = 0.
    g.transform().SetPosition({(i % 4) * 0.6f - 1, 1 + i * 0.7f, (i / 4 % 3) * 0.6f - 0.6f});
    g.transform().SetEulerAngles({i * 7.0f, i * 13.0f, 0});
    if (i % 2) g.AddComponent<SphereCollider>()->SetRadius(0.3f);
    else g.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    g.AddComponent<Rigidbody>()->SetMass(1 + i % 3);
    moving.push_back(&g.transform());
  }
  GameObject& sweeper = MakeBox(tw.Create("Sweeper"), {-5, 0.5f, 0}, {0.5f, 1, 4});
  auto* rb = sweeper.AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  moving.push_back(&sweeper.transform());
  for (int frame = 0; frame < 240; ++frame) {
    // The 240 moves of 0.05 m add up to 12 m, which carries the sweeper from x = -5 through the
    // pile.
    rb->MovePosition(rb->position() + Vector3(0.05f, 0, 0));
    tw.Step(1, 1.0 / 50.0);
  }
  uint64_t h = 1469598103934665603ull;
  for (Transform* t : moving) {
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    h = Fnv(h, &p, sizeof p);
    h = Fnv(h, &q, sizeof q);
  }
  for (const std::string& m : messages) h = Fnv(h, m.data(), m.size());
  return h;
}

// Runs are compared with each other and not with a stored hash, so this asks only for
// repeatability within one process.
TEST(PhysicsDeterminismTest, TheSameScriptedRunGivesBitIdenticalTransforms) {
  const uint64_t first = ScriptedRun();
  EXPECT_EQ(ScriptedRun(), first);
  EXPECT_EQ(ScriptedRun(), first);
}

TEST(PhysicsWorldTest, StepsInsideTheWorldsFixedStepAndCleansUpWithIt) {
  TestWorld tw;
  GameObject& g = MakeBox(tw.Create("Falling"), {0, 10, 0}, vec::one);
  g.AddComponent<Rigidbody>();
  PhysicsWorld& physics = PhysicsWorld::Of(tw.world());
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_EQ(physics.colliderCount(), 1u);
  tw.Step(1, 0.02);  // exactly one fixed step
  const float v = -9.81f * 0.02f;
  EXPECT_NEAR(g.GetComponent<Rigidbody>()->velocity().y, v, 1e-5f);
  // Without gravity the velocity must stay at -0.1962; five more steps under the old gravity would
  // bring it to about -1.18.
  physics.SetGravity({0, 0, 0});
  tw.Step(5, 0.02);
  EXPECT_NEAR(g.GetComponent<Rigidbody>()->velocity().y, v, 1e-5f);
  g.SetActive(false);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 0u);
}


// Spawns a pile of boxes in its Update the first frame it is told to.
class Spawner : public MonoBehaviour {
 public:
  int pending = 0;
  void Update() override {
    for (; pending > 0; --pending) {
      GameObject& g = MakeBox(GameObject::Create("Spawned"), {(pending % 30) * 1.1f, 0.5f, (pending / 30) * 1.1f}, vec::one);
      g.AddComponent<Rigidbody>();
    }
  }
};

TEST(PhysicsWorldTest, ContactPoolsGrowBetweenFramesNotInASteadyStep) {
  TestWorld tw;
  MakeBox(tw.Create("Ground"), {0, -0.5f, 0}, {80, 1, 80});
  auto* spawner = tw.Create("Spawner").AddComponent<Spawner>();
  PhysicsWorld& physics = PhysicsWorld::Of(tw.world());
  // Added after the physics world's own hooks, so they see the pools just after its step and just
  // after it made room between frames.
  size_t betweenFrames = 0;
  int stepsThatGrew = 0;
  tw.world().AddHook(FramePhase::PhysicsStep, [&] { stepsThatGrew += physics.contactPoolBytes() != betweenFrames; });
  tw.world().AddHook(FramePhase::BetweenFrames, [&] { betweenFrames = physics.contactPoolBytes(); });
  tw.Step(3, 0.02);
  const size_t small = physics.contactPoolBytes();
  stepsThatGrew = 0;
  spawner->pending = 900;  // more resting contacts than a first generation holds, made in Update
  tw.Step(40, 0.02);       // they enter Bullet in the next frame's step, land and rest
  EXPECT_GT(physics.contactPoolBytes(), small);
  EXPECT_EQ(stepsThatGrew, 0);
}

}  // namespace
}  // namespace engine::testing
