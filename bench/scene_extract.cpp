// Filling the window's draw list from a live scene: a few hundred renderers, a particle system, screen
// and world-space labels and a canvas. A steady frame must not touch the heap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/scene_extractor.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/primitives.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"

namespace {

using namespace engine;

constexpr int kBoxes = 300, kParticles = 500, kLabels = 30, kSigns = 10;

// Fills the current world and takes no world argument, so the benchmark constructs its World
// before calling this. The objects cover the kinds the extractor is measured on: meshes,
// particles, panel labels, world-space signs and a canvas.
void BuildScene() {
  GameObject& cam = GameObject::Create("Camera");
  cam.transform().SetPosition({0, 10, -20});
  cam.AddComponent<Camera>();
  GameObject::Create("Sun").AddComponent<Light>();
  for (int i = 0; i < kBoxes; ++i) {
    // Odd indices become cubes and even ones spheres, so neighbours in creation order never share
    // a shape.
    GameObject& box = CreatePrimitive(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere);
    // A grid 20 wide and 15 deep: box 45 lands at x = 5, z = 2.
    box.transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
  }
  auto* ps = GameObject::Create("Snow").AddComponent<ParticleSystem>();
  // The cap is set before Emit and equals the burst, so the requested count fits within it.
  ps->main.maxParticles = kParticles;
  ps->main.playOnAwake = false;
  ps->Emit(kParticles);
  GameObject& hud = GameObject::Create("HUD");
  hud.AddComponent<UIPanel>();
  for (int i = 0; i < kLabels; ++i) {
    GameObject& g = GameObject::Create("Label", &hud.transform());
    g.transform().SetLocalPosition({0, static_cast<float>(i * 20), 0});
    // Two lines, with different text for each label: label 7 reads "Ice 7" above "Gold 21".
    g.AddComponent<UILabel>()->SetText("Ice " + std::to_string(i) + "\nGold " + std::to_string(i * 3));
  }
  for (int i = 0; i < kSigns; ++i) {
    GameObject& sign = GameObject::Create("Sign");
    sign.transform().SetPosition({static_cast<float>(i), 3, 5});
    // Brings UI units down to world size: 100 of them span one world unit.
    sign.transform().SetLocalScale(Vector3(0.01f));
    sign.AddComponent<UIPanel>()->space = UISpace::World;
    GameObject::Create("Back", &sign.transform()).AddComponent<UISprite>();
    GameObject::Create("Text", &sign.transform()).AddComponent<UILabel>()->SetText("Market");
  }
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject::Create("Mask", &canvas.transform()).AddComponent<Image>();
  GameObject::Create("Title", &canvas.transform()).AddComponent<TextMeshLabel>()->SetText("Frostpick");
}

void BM_SceneExtract_SteadyFrame(benchmark::State& state) {
  World world(std::make_unique<ManualClock>());
  Screen::SetSize(1280, 720);
  BuildScene();
  // The only simulated frame. The loop below extracts the same unchanged scene each time, so the
  // figure holds no game update.
  world.RunFrame(1.0 / 60.0);
  gl::SceneExtractor extractor;
  gl::DrawList list;
  for (int i = 0; i < 3; ++i) extractor.Extract(world, 1280, 720, list);  // first frames grow the buffers
  // Read after the warm-up extractions, so what they allocate while growing the lists is not
  // counted.
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    extractor.Extract(world, 1280, 720, list);
    benchmark::DoNotOptimize(list.meshes().data());
  }
  // The total is spread over the iterations: one stray allocation in 1,000 frames shows as 0.001,
  // not 0.
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["meshes"] = static_cast<double>(list.meshes().size());
  state.counters["particles"] = static_cast<double>(list.particles().size());
  state.counters["ui_items"] = static_cast<double>(list.ui().size());
}
BENCHMARK(BM_SceneExtract_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
