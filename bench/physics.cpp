// Cost of one 3D physics step with the game's typical load: 20 trigger volumes (sites, menus, camera
// volumes), one player body moved by MovePosition every step through them, and N pickups resting on
// the ground (a floor that grows with N), each a body with a solid box and a trigger sphere.
//
// BM_PhysicsStep/N (N = 100 to 10,000): the whole step, and in the same run Bullet's own
// stepSimulation inside it (PhysicsWorld's profile). Goals: our overhead (step - library) at most
// 0.5x the library's step at N = 1,000 and 10,000; allocs_per_step = 0 up to 10,000 pickups.
// BM_PhysicsStepMoving/N: the same with the pickups moving: every step one in sixty is thrown up again,
// so about half are in the air, waking, landing and falling asleep. Same goals; above_floor = N says
// none fell through.
//
// BM_PhysicsBuildTeardown/cold: building that scene (every component added, one step) and tearing it
// down (the scene unloaded), with 1,000 and 10,000 pickups measured in turn. Goals, with cold caches
// (cold = 1: the caches are emptied before the build and before the teardown, as a level is built after
// its menu and torn down after play): log-log slope from 1,000 to 10,000 at most 1.1 for both
// (build_slope, teardown_slope); teardown of 10,000 at most 50 ms. cold = 0 repeats them back to back,
// for comparison: a 1,000-pickup scene then finds its whole memory still cached from the last
// repetition, a 10,000-pickup one does not, and that difference alone reads as a slope of 1.2-1.5.
//
// BM_PhysicsPickupReuse: the life of a pooled pickup, one pickup per iteration: touched (kinematic, its
// box switched off), parked (object switched off), thrown in again (object and box on, dynamic, an
// impulse), with an avatar whose capsule sits off its origin walking through them, so contacts and
// trigger pairs come and go all the time. Goal: allocs_per_iteration = 0 once warm, Bullet's included.
//
// BM_PhysicsFastPath/K/N: what each path we take past Bullet's stock one buys at play size (N = 1,000
// pickups; fetching ahead at 10,000 too), that path off and on in turn, round after round, each figure the best of its rounds:
// K = 0 batched entry (scene build: load and first step, build_ms), 1 bulk leave (scene teardown,
// teardown_ms), 2 loose bounds and 3 fetching ahead (a step with moving pickups, step_us), 4 the
// presized solver (allocations in play after the first step, play_allocs). Counters <figure>_on and
// <figure>_off; pool_kb / stock_pool_kb: the contact pools against Bullet's own at its default sizes.
// Goal: every path's figure on below off (a path that buys nothing goes).
//
// Figures (24 Dec 2026, 15 cores, load average 4-9 from other work: times inflated and noisy, the
// 10,000 case most, as it no longer fits the shared cache), before -> after the batched broadphase
// entry, the rebuilt trees on unload and the trigger pass's fixed-tree skip:
//   step, 10,000 pickups: 4.4-6.4 ms -> 2.1-2.7 ms (Bullet's own step 3.2-4.7 -> 1.6-2.0 ms, its
//     arrays now in the order objects were made); overhead ratio 0.36 -> 0.31-0.37; at 1,000: 0.33 -> 0.25
//   scene build, 1,000 / 10,000: 10-11 / 195-230 ms -> 6-7 / 99-105 ms; slope 1.25-1.36 -> 1.17-1.2
//   scene teardown, 1,000 / 10,000: 1.6-2.3 / 45-51 ms -> 1.2-1.6 / 29-32 ms; slope 1.3-1.49 -> 1.29-1.37
//   pooled pickup's life: 0.0046 allocations per iteration in a short run -> 0
// The slopes miss 1.1 on a loaded machine: per object, everything a 10,000-pickup scene touches (about
// 6 KB each) comes from memory rather than the cache, where a 1,000-pickup scene stays (idle machine:
// build 1.26, teardown 1.46 with 26 ms at 10,000, the 1,000 case now under 1 ms).
// Moving pickups (idle machine), before -> after the trigger pass's closed-form tests: overhead ratio
// 1.13 -> 0.55 at 1,000 and 1.46 -> 1.15 at 10,000, 0 allocations.
// Then (24 Dec 2026, afternoon, load 7-15 from other work; the previous build measured beside it):
// overlap twins keep loose bounds, follow as they are moved, live inside the collider's record, and
// standing pairs are re-heard only after a rebuild: moving pickups' overhead ratio 0.65-0.70 -> 0.29-0.35
// at 1,000 and 1.02 -> 0.45-0.48 at 10,000; resting ones unchanged (0.23-0.28). The batch's proxies
// carry their leaves' padding, so a scene's first step no longer remakes every twin's leaf: scene build
// 1,000 / 10,000: 7.6 / 126 -> 5.8 / 90 ms (slope 1.22 -> 1.19); teardown 1.3-1.6 / 24-26 ms.
// Then the write-back fetches each moved body's data a few bodies ahead, and the solver's arrays are
// sized for every body (they had grown at each new peak, one allocation per run at 1,000 moving).
// Full scripts/bench, idle machine (load 1-2), 15:00: moving overhead ratio 0.294 at 1,000 and 0.442
// at 10,000, resting 0.235 / 0.207, 0 allocations everywhere; build slope 1.22, teardown slope 1.44
// (0.75-1.0 / 20-22 ms: a 1,000-pickup scene is torn down from the cache, a 10,000 one from memory).
// Bullet's own share of the build, the first step's library time, grows with a slope of about 1.18.
// Then (24 Dec 2026, evening) the goals are measured with cold caches and both sizes in turn, a pickup's
// body no longer carries an unused compound shape, the overlap filter reads only the proxies, and
// Bullet's heap hands out blocks without reading them. Five runs of this program, idle machine:
//   build 1,000 / 10,000, cold: 4.9-5.4 / 68-74 ms, slope 1.11-1.17 (Bullet's own first step 1.14-1.18,
//     the rest 1.09-1.19); warm: 3.9-4.1 / 61-76 ms, slope 1.19-1.27
//   teardown, cold: 1.3-1.6 / 21-26 ms, slope 1.14-1.27; warm: 0.66-0.71 / 19-26 ms, slope 1.46-1.57
// Both slopes still miss 1.1. The library's own share of the build grows faster than that by itself,
// and past the caches the growth goes on (10,000 -> 30,000, cold: build 1.18, teardown 1.20): what the
// tree builds and Bullet's island sorting do per object grows as log N, and at 10,000 and beyond every
// pass over the objects (about 5 KB of them per pickup) reaches memory spread over more pages. Of a
// cold 10,000 teardown's 24 ms, 8 are the unload (10x the 1,000 case's) and 16 the step that takes
// everything out of Bullet and frees it (14-21x per part: marking, the pair caches, the removal, the
// trees, the destructors). Freeing the proxies as they leave, in that step's own pass, made no
// difference that showed above the machine's noise.
// The trigger pass fetches pairs' proxies, objects and shapes ahead when many pairs moved: moving
// pickups at 10,000, side by side with the build before, overhead ratio 0.45-0.50 -> 0.42-0.46 (the
// library's step measured 16-20 ms in both); resting ones and 1,000 unchanged within the noise.
// 4 Jan 2027: set beside Bullet's stock paths (BM_PhysicsFastPath, load 30-90 from other work),
// fetching ahead (the write-back's and the trigger pass's) buys nothing at 1,000 moving pickups (step
// 1,104-1,108 us without, 1,118-1,139 with), but taken out, the 10,000-moving step's overhead ratio
// went from 0.48-0.50 to 0.54-0.57 (past its goal of 0.5): it stays, for the scenes past the cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/cold_cache.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/internal/bullet_heap.h"
#include "engine/physics/internal/fast_paths.h"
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

// A floor whose top is at y = 0, `size` metres a side.
void MakeGround(float size = 200) {
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({size, 1, size});
}

int Side(int pickups) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pickups)))); }

struct PickupField {
  Rigidbody* player = nullptr;
  std::vector<Rigidbody*> bodies;
};

// The sites, the avatar and N pickups on a grid in a ring outside the player's path, spaced so their
// triggers do not touch; the floor reaches past the last row.
PickupField BuildField(int pickups, Scene* scene = nullptr) {
  auto create = [scene](const char* name) -> GameObject& {
    return scene ? scene->CreateRoot(name) : GameObject::Create(name);
  };
  const int side = Side(pickups);
  GameObject& ground = create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  const float size = std::max(200.0f, 2 * (side * 1.5f + 25));
  ground.AddComponent<BoxCollider>()->SetSize({size, 1, size});
  for (int i = 0; i < 20; ++i) {
    GameObject& site = create("Site");
    const float a = static_cast<float>(i) * 0.314159f;
    site.transform().SetPosition({std::cos(a) * 12, 1, std::sin(a) * 12});
    auto* box = site.AddComponent<BoxCollider>();
    box->SetSize({3, 2, 3});
    box->SetIsTrigger(true);
    site.AddComponent<SiteCounter>();
  }

  PickupField field;
  GameObject& avatar = create("Avatar");
  avatar.SetLayer(kPlayerLayer);
  avatar.transform().SetPosition({12, 0.5f, 0});
  avatar.AddComponent<CapsuleCollider>()->SetHeight(1);
  field.player = avatar.AddComponent<Rigidbody>();
  field.player->SetFreezeRotation(true);

  for (int i = 0; i < pickups; ++i) {
    GameObject& pickup = create("Pickup");
    pickup.transform().SetPosition({(i % side) * 1.5f - side * 0.75f, 0.125f, (i / side) * 1.5f + 20});
    pickup.AddComponent<BoxCollider>()->SetSize({0.25f, 0.25f, 0.25f});
    auto* reach = pickup.AddComponent<SphereCollider>();
    reach->SetRadius(0.5f);
    reach->SetIsTrigger(true);
    field.bodies.push_back(pickup.AddComponent<Rigidbody>());
  }
  return field;
}

// `hopEvery` > 0: every step, one pickup in `hopEvery` is thrown up again (3 m/s, in flight for about
// 30 steps), so about half of them are always moving, waking and landing, as pickups do after a hit.
void PhysicsSteps(benchmark::State& state, int hopEvery) {
  const int pickups = static_cast<int>(state.range(0));
  World world(std::make_unique<ManualClock>());
  Layers::SetName(kPlayerLayer, "Player");
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  PickupField field = BuildField(pickups);

  const float dt = 0.02f;
  float angle = 0;
  size_t next = 0;
  auto step = [&] {
    angle += 0.01f;
    if (hopEvery > 0)
      for (size_t n = field.bodies.size() / static_cast<size_t>(hopEvery) + 1; n-- > 0; next = (next + 1) % field.bodies.size())
        field.bodies[next]->SetVelocity({0, 3, 0});
    field.player->MovePosition({std::cos(angle) * 12, field.player->position().y, std::sin(angle) * 12});
    physics.Step(dt);
  };
  for (int i = 0; i < 300; ++i) step();  // pickups settle (and sleep), lists reach their size

  physics.SetProfiling(true);
  physics.ResetProfile();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) step();
  const uint64_t allocations = bench::AllocationCount() - before;
  const PhysicsWorld::StepProfile& profile = physics.profile();
  const double steps = static_cast<double>(std::max<uint64_t>(profile.steps, 1));
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["pickups"] = pickups;
  state.counters["step_us"] = profile.stepSeconds / steps * 1e6;
  state.counters["library_us"] = profile.librarySeconds / steps * 1e6;
  state.counters["overhead_ratio"] = (profile.stepSeconds - profile.librarySeconds) / profile.librarySeconds;
  int sleeping = 0, resting = 0, above = 0;
  for (Rigidbody* b : field.bodies) {
    sleeping += b->IsSleeping();
    resting += b->position().y > 0 && b->position().y < 0.5f;
    above += b->position().y > 0;
  }
  state.counters["sleeping"] = sleeping;
  state.counters["on_floor"] = resting;
  state.counters["above_floor"] = above;
  state.counters["trigger_pairs"] = static_cast<double>(physics.triggerPairCount());
  state.counters["ns_per_pickup"] = benchmark::Counter(static_cast<double>(state.iterations()) * pickups,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Layers::Reset();
}

void BM_PhysicsStep(benchmark::State& state) { PhysicsSteps(state, 0); }
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepMoving(benchmark::State& state) { PhysicsSteps(state, 60); }
BENCHMARK(BM_PhysicsStepMoving)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct BuildTeardownTimes {
  double build = 0, teardown = 0, firstStep = 0, firstLibrary = 0;  // seconds
};

// One build (every component added, one step) and teardown (the scene unloaded, one step) in a world
// of its own. `cold`: the caches are emptied before each.
BuildTeardownTimes BuildAndTearDown(int pickups, bool cold) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  BuildTeardownTimes t;
  World world(std::make_unique<ManualClock>());
  Layers::SetName(kPlayerLayer, "Player");
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  world.scenes().RegisterScene("Field", [&](Scene& scene) { BuildField(pickups, &scene); });
  world.scenes().RegisterScene("Empty", [](Scene&) {});
  if (cold) bench::EvictCaches();
  const Clock::time_point start = Clock::now();
  world.scenes().LoadScene("Field");
  const Clock::time_point loaded = Clock::now();
  physics.SetProfiling(true);
  physics.Step(0.02f);
  t.firstLibrary = physics.profile().librarySeconds;
  physics.SetProfiling(false);
  const Clock::time_point built = Clock::now();
  if (cold) bench::EvictCaches();
  const Clock::time_point leaving = Clock::now();
  world.scenes().LoadScene("Empty");
  physics.Step(0.02f);  // what leaves Bullet in bulk leaves here
  const Clock::time_point gone = Clock::now();
  t.build = seconds(built - start);
  t.firstStep = seconds(built - loaded);
  t.teardown = seconds(gone - leaving);
  Layers::Reset();
  return t;
}

// Argument: cold. Both sizes are measured in turn, round after round (the small scene five times, the
// big one once), so that a slow spell of the machine falls on both; each figure is the fastest.
void BM_PhysicsBuildTeardown(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  constexpr int kRounds = 7;
  constexpr int kSizes[2] = {1000, 10000};
  BuildTeardownTimes best[2];
  for (auto _ : state) {
    for (BuildTeardownTimes& b : best) b.build = b.teardown = b.firstStep = b.firstLibrary = 1e9;
    double spent = 0;
    for (int round = 0; round < kRounds; ++round)
      for (int size = 0; size < 2; ++size)
        for (int rep = 0; rep < (size == 0 ? 5 : 1); ++rep) {
          const BuildTeardownTimes t = BuildAndTearDown(kSizes[size], cold);
          BuildTeardownTimes& b = best[size];
          b.build = std::min(b.build, t.build);
          b.teardown = std::min(b.teardown, t.teardown);
          b.firstStep = std::min(b.firstStep, t.firstStep);
          b.firstLibrary = std::min(b.firstLibrary, t.firstLibrary);
          spent += t.build + t.teardown;
        }
    state.SetIterationTime(spent);
  }
  auto slope = [&](double BuildTeardownTimes::*field) {
    return std::log(best[1].*field / best[0].*field) / std::log(double{kSizes[1]} / kSizes[0]);
  };
  for (int size = 0; size < 2; ++size) {
    const std::string n = size == 0 ? "1k" : "10k";
    state.counters["build_" + n + "_ms"] = best[size].build * 1e3;
    state.counters["teardown_" + n + "_ms"] = best[size].teardown * 1e3;
    state.counters["first_step_" + n + "_ms"] = best[size].firstStep * 1e3;  // part of the build
    state.counters["first_step_library_" + n + "_ms"] = best[size].firstLibrary * 1e3;
  }
  state.counters["build_slope"] = slope(&BuildTeardownTimes::build);
  state.counters["teardown_slope"] = slope(&BuildTeardownTimes::teardown);
  state.counters["first_step_library_slope"] = slope(&BuildTeardownTimes::firstLibrary);
  // The build without Bullet's own step: what this engine does with the scene's objects.
  state.counters["build_ours_slope"] = std::log((best[1].build - best[1].firstLibrary) / (best[0].build - best[0].firstLibrary)) /
                                       std::log(double{kSizes[1]} / kSizes[0]);
}
BENCHMARK(BM_PhysicsBuildTeardown)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  const engine::BulletHeapCounts blocksBefore = engine::BulletHeapCountsSoFar();
  for (auto _ : state) cycle();
  const auto perIteration = [&](uint64_t n) {
    return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations()));
  };
  state.counters["allocs_per_iteration"] = perIteration(bench::AllocationCount() - before);
  state.counters["bullet_allocs_per_iteration"] = perIteration(bench::BulletAllocationCount() - bulletBefore);
  // What Bullet asked for: the mallocs its stock path would make.
  const engine::BulletHeapCounts after = engine::BulletHeapCountsSoFar();
  state.counters["bullet_blocks_per_iteration"] =
      perIteration(after.heapAllocations + after.reused - blocksBefore.heapAllocations - blocksBefore.reused);
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
  Layers::Reset();
}
BENCHMARK(BM_PhysicsPickupReuse)->Unit(benchmark::kMicrosecond);

// --- the fast paths against Bullet's stock ones ---
struct FastPathFigures {
  double buildMs = 1e9, teardownMs = 1e9, stepUs = 1e9, playAllocs = 0, poolKb = 0, stockPoolKb = 0;
};

bool& SwitchOf(int which) {
  physics_detail::FastPaths& s = physics_detail::Switches();
  bool* switches[] = {&s.batchedEntry, &s.bulkLeave, &s.looseBounds, &s.fetchAhead, &s.presizedSolver};
  return *switches[which];
}

// One life of the field at play size, built as a scene, played with moving pickups, torn down.
FastPathFigures FieldLife(int pickups, int steps) {
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
  FastPathFigures f;
  World world(std::make_unique<ManualClock>());
  Layers::SetName(kPlayerLayer, "Player");
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  PickupField field;
  world.scenes().RegisterScene("Field", [&](Scene& scene) { field = BuildField(pickups, &scene); });
  world.scenes().RegisterScene("Empty", [](Scene&) {});
  Clock::time_point start = Clock::now();
  world.scenes().LoadScene("Field");
  physics.Step(0.02f);
  f.buildMs = since(start) * 1e3;
  const uint64_t before = bench::AllocationCount();
  float angle = 0;
  size_t next = 0;
  auto step = [&] {
    angle += 0.01f;
    for (size_t n = field.bodies.size() / 60 + 1; n-- > 0; next = (next + 1) % field.bodies.size())
      field.bodies[next]->SetVelocity({0, 3, 0});
    field.player->MovePosition({std::cos(angle) * 12, field.player->position().y, std::sin(angle) * 12});
    physics.Step(0.02f);
  };
  for (int i = 0; i < steps * 2 / 3; ++i) step();
  start = Clock::now();
  for (int i = 0; i < steps; ++i) step();
  f.stepUs = since(start) / steps * 1e6;
  f.playAllocs = static_cast<double>(bench::AllocationCount() - before);
  f.poolKb = static_cast<double>(physics.contactPoolBytes()) / 1024;
  f.stockPoolKb = static_cast<double>(physics.stockContactPoolBytes()) / 1024;
  start = Clock::now();
  world.scenes().LoadScene("Empty");
  physics.Step(0.02f);
  f.teardownMs = since(start) * 1e3;
  Layers::Reset();
  return f;
}

void BM_PhysicsFastPath(benchmark::State& state) {
  bool& on = SwitchOf(static_cast<int>(state.range(0)));
  const int pickups = static_cast<int>(state.range(1));
  const bool big = pickups > 1000;
  const int rounds = big ? 3 : 5;
  FastPathFigures best[2];  // off, on
  for (auto _ : state) {
    double spent = 0;
    for (int round = 0; round < rounds; ++round)
      for (int k = 0; k < 2; ++k) {
        on = k == 1;
        const auto start = std::chrono::steady_clock::now();
        const FastPathFigures f = FieldLife(pickups, big ? 100 : 300);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        FastPathFigures& b = best[k];
        b.buildMs = std::min(b.buildMs, f.buildMs);
        b.teardownMs = std::min(b.teardownMs, f.teardownMs);
        b.stepUs = std::min(b.stepUs, f.stepUs);
        b.playAllocs = std::max(b.playAllocs, f.playAllocs);
        b.poolKb = f.poolKb;
        b.stockPoolKb = f.stockPoolKb;
      }
    state.SetIterationTime(spent);
  }
  on = true;
  const char* side[2] = {"_off", "_on"};
  for (int k = 0; k < 2; ++k) {
    state.counters[std::string("build_ms") + side[k]] = best[k].buildMs;
    state.counters[std::string("teardown_ms") + side[k]] = best[k].teardownMs;
    state.counters[std::string("step_us") + side[k]] = best[k].stepUs;
    state.counters[std::string("play_allocs") + side[k]] = best[k].playAllocs;
  }
  state.counters["pool_kb"] = best[1].poolKb;
  state.counters["stock_pool_kb"] = best[1].stockPoolKb;
}
BENCHMARK(BM_PhysicsFastPath)
    ->Args({0, 1000})->Args({1, 1000})->Args({2, 1000})->Args({3, 1000})->Args({3, 10000})->Args({4, 1000})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
