// Cost of one 3D physics step with the game's typical load: 20 trigger volumes (sites, menus, camera
// volumes), one player body moved by MovePosition every step through them, and N pickups resting on
// the ground, each a body with a solid box and a trigger sphere. Goal: no worse than linear in N.
//
// BM_PhysicsPickupReuse: the life of a pooled pickup, one pickup per iteration: touched (kinematic, its
// box switched off), parked (object switched off), thrown in again (object and box on, dynamic, an
// impulse), with an avatar whose capsule sits off its origin walking through them, so contacts and
// trigger pairs come and go all the time. Goal: allocs_per_iteration = 0 once warm, Bullet's included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr int kPlayerLayer = 8;

// Counts "Player" visits as a site trigger would.
class SiteCounter : public MonoBehaviour {
 public:
  int inside = 0;
  void OnTriggerEnter(Collider& other) override { inside += other.gameObject().layer() == kPlayerLayer; }
  void OnTriggerExit(Collider& other) override { inside -= other.gameObject().layer() == kPlayerLayer; }
};

// A 200 x 200 floor whose top is at y = 0.
void MakeGround() {
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({200, 1, 200});
}

void BM_PhysicsStep(benchmark::State& state) {
  const int pickups = static_cast<int>(state.range(0));
  World world(std::make_unique<ManualClock>());
  Layers::SetName(kPlayerLayer, "Player");
  PhysicsWorld& physics = PhysicsWorld::Of(world);

  MakeGround();

  for (int i = 0; i < 20; ++i) {
    GameObject& site = GameObject::Create("Site");
    const float a = static_cast<float>(i) * 0.314159f;
    site.transform().SetPosition({std::cos(a) * 12, 1, std::sin(a) * 12});
    auto* box = site.AddComponent<BoxCollider>();
    box->SetSize({3, 2, 3});
    box->SetIsTrigger(true);
    site.AddComponent<SiteCounter>();
  }

  GameObject& avatar = GameObject::Create("Avatar");
  avatar.SetLayer(kPlayerLayer);
  avatar.transform().SetPosition({12, 0.5f, 0});
  avatar.AddComponent<CapsuleCollider>()->SetHeight(1);
  auto* player = avatar.AddComponent<Rigidbody>();
  player->SetFreezeRotation(true);

  // Pickups on a grid in a ring outside the player's path, spaced so their triggers do not touch.
  std::vector<Rigidbody*> bodies;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pickups))));
  for (int i = 0; i < pickups; ++i) {
    GameObject& pickup = GameObject::Create("Pickup");
    pickup.transform().SetPosition({(i % side) * 1.5f - side * 0.75f, 0.125f, (i / side) * 1.5f + 20});
    pickup.AddComponent<BoxCollider>()->SetSize({0.25f, 0.25f, 0.25f});
    auto* reach = pickup.AddComponent<SphereCollider>();
    reach->SetRadius(0.5f);
    reach->SetIsTrigger(true);
    bodies.push_back(pickup.AddComponent<Rigidbody>());
  }

  const float dt = 0.02f;
  float angle = 0;
  auto step = [&] {
    angle += 0.01f;
    player->MovePosition({std::cos(angle) * 12, player->position().y, std::sin(angle) * 12});
    physics.Step(dt);
  };
  for (int i = 0; i < 300; ++i) step();  // pickups settle (and sleep), lists reach their size

  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) step();
  const uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["pickups"] = pickups;
  int sleeping = 0;
  for (Rigidbody* b : bodies) sleeping += b->IsSleeping();
  state.counters["sleeping"] = sleeping;
  state.counters["trigger_pairs"] = static_cast<double>(physics.triggerPairCount());
  state.counters["ns_per_pickup"] = benchmark::Counter(static_cast<double>(state.iterations()) * pickups,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Layers::Reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsPickupReuse(benchmark::State& state) {
  World world(std::make_unique<ManualClock>());
  Layers::SetName(kPlayerLayer, "Player");
  PhysicsWorld& physics = PhysicsWorld::Of(world);

  MakeGround();

  GameObject& avatar = GameObject::Create("Avatar");
  avatar.SetLayer(kPlayerLayer);
  avatar.transform().SetPosition({0, 0.05f, 0});
  auto* capsule = avatar.AddComponent<CapsuleCollider>();
  capsule->SetHeight(1.7f);
  capsule->SetCenter({0, 0.85f, 0});
  auto* player = avatar.AddComponent<Rigidbody>();
  player->SetMass(60);
  player->SetFreezeRotation(true);

  struct Pickup {
    GameObject* object;
    Rigidbody* body;
    BoxCollider* box;
  };
  std::vector<Pickup> pickups;
  for (int i = 0; i < 24; ++i) {
    GameObject& g = GameObject::Create("Pickup");
    g.transform().SetPosition({static_cast<float>(i % 6) - 2.5f, 0.2f, static_cast<float>(i / 6) - 1.5f});
    auto* body = g.AddComponent<Rigidbody>();
    auto* box = g.AddComponent<BoxCollider>();
    box->SetSize({0.4f, 0.4f, 0.4f});
    auto* reach = g.AddComponent<SphereCollider>();
    reach->SetRadius(0.5f);
    reach->SetIsTrigger(true);
    g.AddComponent<SiteCounter>();
    pickups.push_back({&g, body, box});
  }

  const float dt = 0.02f;
  float angle = 0;
  size_t next = 0;
  auto step = [&] {
    angle += 0.05f;
    player->MovePosition({std::cos(angle) * 2.5f, player->position().y, std::sin(angle) * 2.5f});
    physics.Step(dt);
  };
  auto cycle = [&] {
    Pickup& p = pickups[next];
    next = (next + 1) % pickups.size();
    p.body->SetVelocity(Vector3(0.0f));
    p.body->SetIsKinematic(true);
    p.box->SetEnabled(false);
    step();
    p.object->SetActive(false);
    step();
    p.object->transform().SetPosition({std::cos(angle * 3) * 2, 1.0f, std::sin(angle * 3) * 2});
    p.object->SetActive(true);
    p.body->SetIsKinematic(false);
    p.box->SetEnabled(true);
    p.body->AddForce({std::cos(angle), 0, std::sin(angle)}, ForceMode::Impulse);
    step();
  };
  // Every pickup through its life a few times: pools, lists and free lists reach their size.
  for (size_t i = 0; i < pickups.size() * 8; ++i) cycle();

  const uint64_t before = bench::AllocationCount();
  const uint64_t bulletBefore = bench::BulletAllocationCount();
  for (auto _ : state) cycle();
  const auto perIteration = [&](uint64_t n) {
    return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations()));
  };
  state.counters["allocs_per_iteration"] = perIteration(bench::AllocationCount() - before);
  state.counters["bullet_allocs_per_iteration"] = perIteration(bench::BulletAllocationCount() - bulletBefore);
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
  Layers::Reset();
}
BENCHMARK(BM_PhysicsPickupReuse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
