// Steady frame of the steered avatar: a held drag that keeps moving, the body moved in every physics
// step, the swing fade restarted every frame (as the mining controller does). Heap allocations per
// frame must be 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/player.h"

namespace frostpick {
namespace {

// Stands in for the mining controller's per-frame request.
class SwingRequester : public engine::MonoBehaviour {
 public:
  Player* player = nullptr;
  int frame = 0;
  void Update() override {
    // Alternate in runs of 30 frames so the fade both rises and turns back.
    if ((frame++ / 30) % 2 == 0) player->StartMiningAnimation();
    else player->StopMiningAnimation();
  }
};

void BM_SteeredAvatarFrame(benchmark::State& state) {
  engine::World world(std::make_unique<engine::ManualClock>());
  auto& ground = engine::GameObject::Create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>()->SetSize({1000, 1, 1000});

  auto& avatar = engine::GameObject::Create("Player");
  avatar.SetActive(false);
  avatar.transform().SetPosition({0, 1, 0});
  avatar.AddComponent<engine::Rigidbody>()->SetFreezeRotation(true);
  avatar.AddComponent<engine::CapsuleCollider>();
  engine::GameObject::Create(
      "Pickaxe",
      &engine::GameObject::Create("Model", &engine::GameObject::Create("Lean", &avatar.transform()).transform()).transform());
  avatar.AddComponent<engine::Animator>()->controllerName = "Player";
  auto* player = avatar.AddComponent<Player>();
  avatar.SetActive(true);
  auto* input = engine::GameObject::Create("Input").AddComponent<InputController>();
  player->Init(input);
  engine::GameObject::Create("Mining").AddComponent<SwingRequester>()->player = player;

  auto& pointer = engine::PointerDevice::Of(world);
  pointer.Press({640, 360});
  int frame = 0;
  auto runFrame = [&] {
    // A slow circle around the press point: the direction changes every frame.
    const float a = static_cast<float>(frame++) * 0.05f;
    pointer.MoveTo({640 + 100 * std::cos(a), 360 + 100 * std::sin(a)});
    world.RunFrame(1.0 / 60.0);
  };
  for (int i = 0; i < 240; ++i) runFrame();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) runFrame();
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteeredAvatarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frostpick

BENCHMARK_MAIN();
