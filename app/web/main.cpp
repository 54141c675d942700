// The game in a browser page: the window run's frame, called by the browser once per animation frame.
// The page's address picks the options: ?autoplay (the built-in player, its pointer handed to the page
// as touch events), &speed=N (N game frames of 1/60 s per animation frame), &reset (an empty save),
// &stats (the run's figures on the page, for tests).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/play_stats.h"
#include "app/run_summary.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/gl/audio_feed.h"
#include "engine/gl/audio_output.h"
#include "engine/gl/dev_overlay.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/pointer_bridge.h"
#include "engine/gl/renderer.h"
#include "engine/gl/scene_extractor.h"
#include "engine/gl/scene_inspector.h"
#include "engine/gl/web/browser_saves.h"
#include "engine/gl/web/page.h"
#include "engine/gl/web/touch_relay.h"
#include "engine/gl/window.h"
#include "engine/input/pointer_device.h"
#include "engine/ui/ui_pointer_router.h"
#include "game/autoplay/autoplayer.h"

namespace frostpick {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

// The page's query string ("?autoplay&speed=3") as options.
struct PageOptions {
  bool autoplay = false;
  bool reset = false;
  bool stats = false;  // publish the run's figures to the page (tests); costs allocations, so asked for
  int speed = 0;       // 0: real time
};

PageOptions ReadPageOptions() {
  char* raw = frostpick_page_query();
  const std::string query = raw ? raw : "";
  std::free(raw);
  PageOptions page;
  size_t at = query.empty() || query[0] != '?' ? 0 : 1;
  while (at < query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(at, end - at);
    const size_t eq = item.find('=');
    const std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
    if (key == "autoplay") page.autoplay = true;
    if (key == "reset") page.reset = true;
    if (key == "stats") page.stats = true;
    if (key == "speed") page.speed = std::clamp(std::atoi(value.c_str()), 0, 8);
    at = end + 1;
  }
  return page;
}

class WebGame {
 public:
  WebGame(std::unique_ptr<engine::gl::Window> window, std::unique_ptr<engine::gl::Renderer> renderer,
          const PageOptions& page, const Options& options)
      : page_(page),
        window_(std::move(window)),
        renderer_(std::move(renderer)),
        overlay_(*window_),
        audio_(engine::gl::AudioOutput::Open()),
        world_(MakeClock(page)) {
    engine::Screen::SetSize(window_->framebufferWidth(), window_->framebufferHeight());
    world_.screenDpi = window_->dpi();
    world_.refreshRate = window_->refreshRate();
    window_->onResize = [](int w, int h) { engine::Screen::SetSize(w, h); };
    window_->onPause = [this](bool paused) {
      world_.SetPaused(paused);
      if (paused) saves_.Flush(world_);  // hidden: the browser may close the page without a word
    };
    window_->onDeveloperKey = [this] { overlay_.Toggle(); };
    engine::PointerDevice& pointer = engine::PointerDevice::Of(world_);
    engine::UIPointerRouter::Of(world_);
    window_->onPointer = [&pointer](const engine::gl::PointerEvent& e) { engine::gl::FeedPointer(pointer, e); };

    PrepareGame(world_, options);
    world_.scenes().LoadScene(StartSceneName(options));
    overlay_.panels = [this] { inspector_.Draw(world_); };
    world_.AddHook(engine::FramePhase::Render, [this] {
      if (!drawThisFrame_) return;  // a sped-up animation frame shows only its last game frame
      const int w = window_->framebufferWidth(), h = window_->framebufferHeight();
      extractor_.Extract(world_, w, h, drawList_);
      renderer_->Render(drawList_, w, h);
      overlay_.Draw(lastFrameMs_, renderer_->stats());
      audio_->Update(audioFeed_.Collect(world_));
    });
    stats_.emplace(world_);
    if (page.autoplay) {
      Autoplay::Autoplayer::Settings settings;
      const float w = static_cast<float>(window_->framebufferWidth());
      const float h = static_cast<float>(window_->framebufferHeight());
      settings.pressPoint = {w * 0.5f, h * 0.5f};
      settings.dragPixels = std::min(w, h) * 0.3f;
      autoplayer_.emplace(world_, autoplayPointer_, settings);
    }
  }

  // One animation frame.
  void Step() {
    const auto t0 = std::chrono::steady_clock::now();
    window_->PollEvents();
    engine::Screen::SetSize(window_->framebufferWidth(), window_->framebufferHeight());
    const int frames = page_.speed > 0 ? page_.speed : 1;
    for (int i = 0; i < frames && !world_.hasQuit(); ++i) {
      stats_->Watch();
      if (autoplayer_) {
        autoplayer_->BeforeFrame();
        relay_.Send(autoplayPointer_, window_->framebufferHeight(), window_->contentScale());
      }
      drawThisFrame_ = i == frames - 1;
      if (page_.speed > 0) world_.RunFrame(kFixedFrame);
      else world_.RunFrame();
      ++frames_;
    }
    saves_.AfterFrame(world_, emscripten_get_now());
    lastFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Publish();
  }

  void PageHidden() { saves_.Flush(world_); }

 private:
  static std::unique_ptr<engine::Clock> MakeClock(const PageOptions& page) {
    if (page.speed > 0) return std::make_unique<engine::ManualClock>();
    return std::make_unique<engine::SteadyClock>();
  }

  // The run's figures for the page's tests (?stats): Module.frostpickStats, the summary line's fields
  // and the window's pointer, every tenth animation frame.
  void Publish() {
    if (!page_.stats || ++published_ % 10 != 0) return;
    RunSummary summary;
    summary.Set("frames", static_cast<long long>(frames_));
    summary.Set("game_seconds", world_.time().time);
    summary.Set("width", static_cast<long long>(window_->framebufferWidth()));
    summary.Set("height", static_cast<long long>(window_->framebufferHeight()));
    stats_->Fill(summary);
    long long hudTexts = 0;  // what the screen's UI wrote in the last frame: the HUD is up when > 0
    for (const engine::gl::UiItem& item : drawList_.ui())
      if (item.kind == engine::gl::UiItem::Kind::Text && item.space == engine::gl::UiSpace::Screen) ++hudTexts;
    summary.Set("hud_texts", hudTexts);
    summary.Set("paused", static_cast<long long>(world_.paused() ? 1 : 0));
    summary.Set("pointer_down", static_cast<long long>(window_->pointerDown() ? 1 : 0));
    summary.Set("pointer_x", static_cast<double>(window_->pointerPosition().x));
    summary.Set("pointer_y", static_cast<double>(window_->pointerPosition().y));
    const std::string json = summary.ToJsonLine();
    frostpick_page_stats(json.c_str());
  }

  PageOptions page_;
  std::unique_ptr<engine::gl::Window> window_;
  std::unique_ptr<engine::gl::Renderer> renderer_;
  engine::gl::DevOverlay overlay_;
  std::unique_ptr<engine::gl::AudioOutput> audio_;
  engine::World world_;
  engine::gl::SceneExtractor extractor_;
  engine::gl::SceneInspector inspector_;
  engine::gl::AudioFeed audioFeed_;
  engine::gl::DrawList drawList_;
  engine::gl::BrowserSaves saves_;
  std::optional<PlayStats> stats_;
  engine::PointerDevice autoplayPointer_;  // what the built-in player steers, before the page hears it
  engine::gl::TouchRelay relay_;
  std::optional<Autoplay::Autoplayer> autoplayer_;
  long frames_ = 0;
  long published_ = 0;
  double lastFrameMs_ = 0;
  bool drawThisFrame_ = true;
};

WebGame* g_game = nullptr;  // lives as long as the page

void Frame() { g_game->Step(); }

}  // namespace
}  // namespace frostpick

extern "C" EMSCRIPTEN_KEEPALIVE void frostpick_page_hidden() {
  if (frostpick::g_game) frostpick::g_game->PageHidden();
}

int main() {
  const frostpick::PageOptions page = frostpick::ReadPageOptions();
  frostpick::Options options;
  options.autoplay = page.autoplay;
  options.fixedDt = page.speed > 0;
  options.resetProgress = page.reset;
  options.dataDir = engine::gl::BrowserSaves::kFolder;
  options.seed = frostpick::ChooseSeed(options);
  setenv("FROSTPICK_CONTENT_DIR", "/content", 1);

  std::string error;
  std::unique_ptr<engine::gl::Window> window = engine::gl::Window::Open({}, error);
  std::unique_ptr<engine::gl::Renderer> renderer = window ? engine::gl::Renderer::Create(error) : nullptr;
  if (!window || !renderer) {
    engine::Log::Error("The game cannot start: " + error);
    frostpick_page_started(error.c_str());
    return 1;
  }
  frostpick::g_game = new frostpick::WebGame(std::move(window), std::move(renderer), page, options);
  frostpick_page_started(nullptr);
  emscripten_set_main_loop(frostpick::Frame, 0, false);
  return 0;
}
