#include "app/window_run.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/demo_scene.h"
#include "app/game_setup.h"
#include "app/play_stats.h"
#include "game/autoplay/autoplayer.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/gl/audio_feed.h"
#include "engine/gl/audio_output.h"
#include "engine/gl/dev_overlay.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/frame_pacer.h"
#include "engine/gl/pointer_bridge.h"
#include "engine/gl/renderer.h"
#include "engine/gl/scene_extractor.h"
#include "engine/gl/scene_inspector.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/input/pointer_device.h"
#include "engine/ui/ui_pointer_router.h"

namespace frostpick {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

}  // namespace

int RunWindowed(const Options& options, RunSummary& summary, bool& noDisplay) {
  noDisplay = false;
  std::string error;
  std::unique_ptr<engine::gl::Window> window = engine::gl::Window::Open({.width = options.windowWidth, .height = options.windowHeight}, error);
  if (!window) {
    noDisplay = true;
    engine::Log::Info("No window: " + error + "; running headless");
    return 0;
  }
  std::unique_ptr<engine::gl::Renderer> renderer = engine::gl::Renderer::Create(error);
  if (!renderer) {
    engine::Log::Error("The renderer could not start: " + error);
    return 1;
  }
  engine::gl::DevOverlay overlay(*window);
  std::unique_ptr<engine::gl::AudioOutput> audio = engine::gl::AudioOutput::Open();

  std::unique_ptr<engine::Clock> clock;
  if (options.fixedDt) clock = std::make_unique<engine::ManualClock>();
  else clock = std::make_unique<engine::SteadyClock>();
  engine::World world(std::move(clock));
  engine::Screen::SetSize(window->framebufferWidth(), window->framebufferHeight());
  world.screenDpi = window->dpi();
  world.refreshRate = window->refreshRate();

  window->onResize = [&](int w, int h) { engine::Screen::SetSize(w, h); };
  window->onPause = [&](bool paused) { world.SetPaused(paused); };
  window->onQuit = [&] { world.RequestQuit(); };
  window->onDeveloperKey = [&] { overlay.Toggle(); };
  engine::PointerDevice& pointer = engine::PointerDevice::Of(world);
  engine::UIPointerRouter::Of(world);  // the UI hears the pointer from the first frame
  window->onPointer = [&pointer](const engine::gl::PointerEvent& e) { engine::gl::FeedPointer(pointer, e); };

  // The start-up scene comes from content; until the game's "Entry" scene file exists the built-in demo
  // (made of ordinary components) stands in for it. --scene NAME loads through the scene manager.
  const uint32_t seed = PrepareGame(world, options);
  DemoScene::Register(world.scenes());
  std::string sceneName = StartSceneName(options);
  if (options.scene.empty()) {
    if (!std::filesystem::exists(engine::ContentDirectory() / "scenes" / (sceneName + ".json"))) {
      engine::Log::Info("The start-up scene \"" + sceneName + "\" is not in the content yet; showing the built-in \"" +
                        std::string(DemoScene::kName) + "\" scene");
      sceneName = DemoScene::kName;
    }
  }
  world.scenes().LoadScene(sceneName);
  if (!world.scenes().GetSceneByName(sceneName)) {
    engine::Log::Error("The window cannot start: scene '" + sceneName + "' could not be loaded");
    world.QuitNow();
    window->onPointer = {};
    window->onResize = {};
    window->onPause = {};
    window->onQuit = {};
    return 1;
  }

  engine::gl::SceneExtractor extractor;
  engine::gl::SceneInspector inspector;
  engine::gl::AudioFeed audioFeed;
  engine::gl::DrawList drawList;
  overlay.panels = [&] { inspector.Draw(world); };
  double lastFrameMs = 0;
  int renderHook = world.AddHook(engine::FramePhase::Render, [&] {
    const int w = window->framebufferWidth(), h = window->framebufferHeight();
    extractor.Extract(world, w, h, drawList);
    renderer->Render(drawList, w, h);
    overlay.Draw(lastFrameMs, renderer->stats());
    audio->Update(audioFeed.Collect(world));
  });

  PlayStats stats(world);
  std::optional<Autoplay::Autoplayer> autoplayer;
  if (options.autoplay) autoplayer.emplace(world);

  std::vector<double> frameUs;
  frameUs.reserve(options.frames ? static_cast<size_t>(*options.frames) : 1 << 16);
  engine::gl::FramePacer pacer;
  long frames = 0;
  int code = 0;
  auto limitReached = [&] {
    if (options.frames) return frames >= *options.frames;
    return options.seconds && world.time().time >= *options.seconds;
  };
  while (!world.hasQuit() && !window->closeRequested() && !limitReached()) {
    auto t0 = std::chrono::steady_clock::now();
    window->PollEvents();
    engine::Screen::SetSize(window->framebufferWidth(), window->framebufferHeight());
    stats.Watch();
    if (autoplayer) autoplayer->BeforeFrame();
    if (options.fixedDt) world.RunFrame(kFixedFrame);
    else world.RunFrame();
    ++frames;
    const bool last = world.hasQuit() || world.quitRequested() || limitReached();
    if (last && !options.screenshot.empty()) {
      std::vector<uint8_t> pixels;
      const int w = window->framebufferWidth(), h = window->framebufferHeight();
      renderer->ReadPixels(w, h, pixels);
      if (engine::gl::WritePng(options.screenshot, w, h, pixels, error)) {
        engine::Log::Info("Screenshot written to " + options.screenshot);
      } else {
        engine::Log::Error(error);
        code = 1;
      }
    }
    window->SwapBuffers();
    auto t1 = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    lastFrameMs = frameUs.back() / 1000.0;
    if (!last) pacer.Wait(engine::Application::targetFrameRate());
  }
  world.RemoveHook(renderHook);
  summary.Set("frames", static_cast<long long>(frames));
  summary.Set("game_seconds", world.time().time);
  summary.Set("seed", static_cast<long long>(seed));
  stats.Fill(summary);
  world.QuitNow();
  summary.Set("saves", static_cast<long long>(stats.saves()));
  // The window outlives the world: nothing it reports from here on may reach it.
  window->onResize = {};
  window->onPause = {};
  window->onQuit = {};
  window->onPointer = {};
  overlay.panels = {};

  summary.Set("frames", static_cast<long long>(frames));
  summary.Set("game_seconds", world.time().time);
  summary.Set("frame_us_median", Percentile(frameUs, 0.5));
  summary.Set("frame_us_p99", Percentile(frameUs, 0.99));
  summary.Set("width", static_cast<long long>(window->framebufferWidth()));
  summary.Set("height", static_cast<long long>(window->framebufferHeight()));
  return code;
}

}  // namespace frostpick
