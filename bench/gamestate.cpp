// The game-state framework: one state switch reaching 50 watchers with 200 responses, and the
// per-frame cost of the manager while no switch runs.
// Goal: the idle manager allocates nothing and costs under 1 µs per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "game/core/mediator.h"
#include "game/gamestate/game_state_change_watcher.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/responses/activate_component_response.h"
#include "game/gamestate/responses/activate_response.h"
#include "game/gamestate/responses/play_particle_system_response.h"
#include "game/gamestate/responses/transition_response.h"
#include "game/gamestate/transitions/move_transition.h"

namespace {

using frostpick::GameStateManagement::GameState;
using frostpick::GameStateManagement::GameStateChangeWatcher;
using frostpick::GameStateManagement::GameStateManager;
namespace Responses = frostpick::GameStateManagement::Responses;
namespace Transitions = frostpick::GameStateManagement::Transitions;

constexpr int kWatchers = 50;

// A menu scene: half the watchers show in MAIN_MENU, half in SHOP; each carries the four responses of
// a typical panel (activation, enabled components, in/out transitions, particles). No hide time-out,
// so a switch is carried out within the manager's one per-frame step.
struct MenuScene {
  engine::World world{std::make_unique<engine::ManualClock>()};
  GameStateManager* manager = nullptr;

  MenuScene() {
    engine::GameObject::Create("Mediator").AddComponent<frostpick::Helpers::Mediator>();
    engine::GameObject& holder = engine::GameObject::Create("GameStateManager");
    holder.SetActive(false);
    manager = holder.AddComponent<GameStateManager>();
    manager->initialState = GameState::MAIN_MENU;
    holder.SetActive(true);
    for (int i = 0; i < kWatchers; ++i) {
      engine::GameObject& panel = engine::GameObject::Create("Panel");
      panel.SetActive(false);
      panel.AddComponent<GameStateChangeWatcher>()->states = {i % 2 ? GameState::SHOP : GameState::MAIN_MENU};
      panel.AddComponent<Responses::ActivateResponse>()->deactivateOnStart = false;
      auto* in = panel.AddComponent<Transitions::ScaleTransition>();
      auto* out = panel.AddComponent<Transitions::MoveByTransition>();
      auto* transitions = panel.AddComponent<Responses::TransitionResponse>();
      transitions->inAnimations = {engine::Ref<Transitions::Transition>(in)};
      transitions->outAnimations = {engine::Ref<Transitions::Transition>(out)};
      panel.AddComponent<engine::ParticleSystem>();
      panel.AddComponent<Responses::PlayParticleSystemResponse>();
      auto* components = panel.AddComponent<Responses::ActivateComponentResponse>();
      components->components = {engine::Ref<engine::Behaviour>(in)};
      panel.SetActive(true);
    }
    world.RunFrame(1.0 / 60);
  }
  GameState Other() const {
    return manager->CurrentState()._() == GameState::MAIN_MENU ? GameState::SHOP : GameState::MAIN_MENU;
  }
};

void PerIteration(benchmark::State& state, const char* name, uint64_t allocationsBefore) {
  state.counters[name] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                                            static_cast<double>(state.iterations()));
}

// One switch: exit-start, exit and enter announcements to every watcher and the responses they call.
void BM_GameState_Switch50Watchers200Responses(benchmark::State& state) {
  MenuScene scene;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    scene.manager->SwitchToState(scene.Other());
    scene.manager->Update();
    benchmark::ClobberMemory();
  }
  PerIteration(state, "allocs_per_switch", before);
}
BENCHMARK(BM_GameState_Switch50Watchers200Responses)->Unit(benchmark::kMicrosecond);

// The same switch inside a whole frame, with the transitions it launches and their tweens.
void BM_GameState_SwitchFrame(benchmark::State& state) {
  MenuScene scene;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    scene.manager->SwitchToState(scene.Other());
    scene.world.RunFrame(1.0 / 60);
  }
  PerIteration(state, "allocs_per_frame", before);
}
BENCHMARK(BM_GameState_SwitchFrame)->Unit(benchmark::kMicrosecond);

// The manager's per-frame step while nothing is queued, 50 watchers subscribed. Goal: < 1 µs, 0 allocs.
void BM_GameState_IdleManager(benchmark::State& state) {
  MenuScene scene;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    scene.manager->Update();
    benchmark::ClobberMemory();
  }
  PerIteration(state, "allocs_per_frame", before);
}
BENCHMARK(BM_GameState_IdleManager);

// A whole idle frame of that scene (the manager, 100 idle transitions, 50 stopped particle systems).
void BM_GameState_IdleFrame(benchmark::State& state) {
  MenuScene scene;
  for (int i = 0; i < 120; ++i) scene.world.RunFrame(1.0 / 60);  // the start-up's tweens have ended
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.world.RunFrame(1.0 / 60);
  PerIteration(state, "allocs_per_frame", before);
}
BENCHMARK(BM_GameState_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
