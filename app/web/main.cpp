// The game in a browser page: the run loop's frames, stepped from the browser's animation-frame callback.
// The page's address picks the options: ?autoplay (the built-in player, its pointer handed to the page
// as touch events), &speed=N (N game frames of 1/60 s per animation frame), &reset (an empty save),
// &stats (the run's figures on the page, for tests).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/play_stats.h"
#include "app/run_loop.h"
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
#include "engine/gl/frame_drawer.h"
#include "engine/gl/scene_extractor.h"
#include "engine/gl/scene_inspector.h"
#include "engine/gl/web/browser_saves.h"
#include "engine/gl/web/page.h"
#include "engine/gl/web/touch_relay.h"
#include "engine/gl/window.h"
#include "engine/input/pointer_device.h"
#include "engine/ui/ui_pointer_router.h"

namespace frostpick {
namespace {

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

// Shows the run's frames on the page: the window's events in before each, drawing in the world's
// Render hook (only the last of a sped-up animation frame), sound, the overlay; after each, the built-in
// player's pointer goes out to the page as touches, the saves go to IndexedDB when they changed, and
// with ?stats the figures to the page.
class PageFrames final : public FrameHost {
 public:
  PageFrames(engine::World& world, engine::gl::Window& window, engine::gl::FrameDrawer& renderer,
             engine::gl::DevOverlay& overlay, engine::gl::AudioOutput& audio, const PageOptions& page)
      : world_(world), window_(window), renderer_(renderer), overlay_(overlay), page_(page) {
    overlay_.panels = [this] { inspector_.Draw(world_); };
    world.AddHook(engine::FramePhase::Render, [this, &audio] {
      if (!drawThisFrame_) return;
      const int w = window_.framebufferWidth(), h = window_.framebufferHeight();
      extractor_.Extract(world_, w, h, drawList_);
      renderer_.Render(drawList_, w, h);
      overlay_.Draw(lastFrameMs_, renderer_.stats());
      audio.Update(audioFeed_.Collect(world_));
    });
  }

  void BeginFrame() override {
    window_.PollEvents();
    engine::Screen::SetSize(window_.framebufferWidth(), window_.framebufferHeight());
  }
  bool EndFrame(bool) override {
    relay_.Send(autoplayPointer_, window_.framebufferHeight(), window_.contentScale());
    return true;
  }
  void FrameTimed(double microseconds) override { lastFrameMs_ = microseconds / 1000.0; }
  engine::PointerDevice* AutoplayPointer() override { return &autoplayPointer_; }
  Autoplay::Autoplayer::Settings AutoplaySettings() const override {
    Autoplay::Autoplayer::Settings settings;
    const float w = static_cast<float>(window_.framebufferWidth());
    const float h = static_cast<float>(window_.framebufferHeight());
    settings.pressPoint = {w * 0.5f, h * 0.5f};  // drags start mid-screen, whatever the phone
    settings.dragPixels = std::min(w, h) * 0.3f;
    return settings;
  }

  // One animation frame: `speed` game frames (1 in real time), the last one drawn.
  void AnimationFrame(RunLoop& loop) {
    const int frames = page_.speed > 0 ? page_.speed : 1;
    for (int i = 0; i < frames; ++i) {
      drawThisFrame_ = i == frames - 1;
      if (!loop.Step()) break;
    }
    saves_.AfterFrame(world_, emscripten_get_now());
    Publish(loop);
  }

  void PageHidden() { saves_.Flush(world_); }

 private:
  // The run's figures for the page's tests (?stats): Module.frostpickStats, the summary line's fields
  // and the window's pointer, every tenth animation frame.
  void Publish(const RunLoop& loop) {
    if (!page_.stats || ++published_ % 10 != 0) return;
    RunSummary summary;
    summary.Set("frames", static_cast<long long>(loop.frames()));
    summary.Set("game_seconds", world_.time().time);
    summary.Set("width", static_cast<long long>(window_.framebufferWidth()));
    summary.Set("height", static_cast<long long>(window_.framebufferHeight()));
    loop.stats().Fill(summary);
    long long hudTexts = 0;  // what the screen's UI wrote in the last frame: the HUD is up when > 0
    for (const engine::gl::UiItem& item : drawList_.ui())
      if (item.kind == engine::gl::UiItem::Kind::Text && item.space == engine::gl::UiSpace::Screen)
        ++hudTexts;
    summary.Set("hud_texts", hudTexts);
    summary.Set("paused", static_cast<long long>(world_.paused() ? 1 : 0));
    summary.Set("pointer_down", static_cast<long long>(window_.pointerDown() ? 1 : 0));
    summary.Set("pointer_x", static_cast<double>(window_.pointerPosition().x));
    summary.Set("pointer_y", static_cast<double>(window_.pointerPosition().y));
    frostpick_page_stats(summary.ToJsonLine().c_str());
  }

  engine::World& world_;
  engine::gl::Window& window_;
  engine::gl::FrameDrawer& renderer_;
  engine::gl::DevOverlay& overlay_;
  PageOptions page_;
  engine::gl::SceneExtractor extractor_;
  engine::gl::SceneInspector inspector_;
  engine::gl::AudioFeed audioFeed_;
  engine::gl::DrawList drawList_;
  engine::gl::BrowserSaves saves_;
  engine::PointerDevice autoplayPointer_;  // what the built-in player steers, before the page hears it
  engine::gl::TouchRelay relay_;
  long published_ = 0;
  double lastFrameMs_ = 0;
  bool drawThisFrame_ = true;
};

// Everything the page's game is made of, alive as long as the page: the browser calls back into it.
struct PageGame {
  PageGame(std::unique_ptr<engine::gl::Window> w, std::unique_ptr<engine::gl::FrameDrawer> r,
           const PageOptions& page, const Options& options)
      : window(std::move(w)),
        renderer(std::move(r)),
        overlay(*window),
        audio(engine::gl::AudioOutput::Open()),
        world(MakeClock(options)) {
    engine::Screen::SetSize(window->framebufferWidth(), window->framebufferHeight());
    world.screenDpi = window->dpi();
    world.refreshRate = window->refreshRate();
    window->onResize = [](int width, int height) { engine::Screen::SetSize(width, height); };
    window->onDeveloperKey = [this] { overlay.Toggle(); };
    engine::PointerDevice& pointer = engine::PointerDevice::Of(world);
    engine::UIPointerRouter::Of(world);  // the UI hears the pointer from the first frame
    window->onPointer = [&pointer](const engine::gl::PointerEvent& e) {
      engine::gl::FeedPointer(pointer, e);
    };
    PrepareGame(world, options);
    started = LoadStartScene(world, StartSceneName(options), "The game cannot start");
    if (!started) return;
    frames.emplace(world, *window, *renderer, overlay, *audio, page);
    // Hidden (another tab, the home screen, the screen off): the browser may close the page without a
    // word, so the pause's save goes to IndexedDB at once.
    window->onPause = [this](bool paused) {
      world.SetPaused(paused);
      if (paused) frames->PageHidden();
    };
    loop.emplace(world, options, RunLimits{}, *frames);
  }

  std::unique_ptr<engine::gl::Window> window;
  std::unique_ptr<engine::gl::FrameDrawer> renderer;
  engine::gl::DevOverlay overlay;
  std::unique_ptr<engine::gl::AudioOutput> audio;
  engine::World world;
  std::optional<PageFrames> frames;
  std::optional<RunLoop> loop;
  bool started = false;
};

PageGame* g_game = nullptr;  // never freed: the page's end is the program's

void AnimationFrame() { g_game->frames->AnimationFrame(*g_game->loop); }

}  // namespace
}  // namespace frostpick

extern "C" EMSCRIPTEN_KEEPALIVE void frostpick_page_hidden() {
  if (frostpick::g_game && frostpick::g_game->frames) frostpick::g_game->frames->PageHidden();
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
  std::unique_ptr<engine::gl::FrameDrawer> renderer = window ? engine::gl::FrameDrawer::Create(error) : nullptr;
  if (!window || !renderer) {
    engine::Log::Error("The game cannot start: " + error);
    frostpick_page_started(error.c_str());
    return 1;
  }
  frostpick::g_game = new frostpick::PageGame(std::move(window), std::move(renderer), page, options);
  if (!frostpick::g_game->started) {
    frostpick_page_started("the start-up scene could not be loaded");
    return 1;
  }
  frostpick_page_started(nullptr);
  emscripten_set_main_loop(frostpick::AnimationFrame, 0, false);
  return 0;
}
