// The game in a browser page: the run loop's frames, stepped from the browser's animation-frame callback.
// The page's address picks the options: ?autoplay (the built-in player, its pointer handed to the page
// as touch events), &speed=N (N game frames of 1/60 s per animation frame), &reset (an empty save),
// &stats (the run's figures on the page, for tests), &quality=N (the frame quality held at that step
// of the page's ladder, 0 the full look, instead of following the frame rate: tests, measurements).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/play_stats.h"
#include "app/product_names.h"
#include "app/run_loop.h"
#include "app/run_summary.h"
#include "app/saves_document.h"
#include "app/web/page_saves.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/gl/audio_feed.h"
#include "engine/gl/audio_output.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/frame_drawer.h"
#include "engine/gl/pointer_bridge.h"
#include "engine/gl/scene_extractor.h"
#include "engine/gl/web/browser_saves.h"
#include "engine/gl/web/page.h"
#include "engine/gl/web/touch_relay.h"
#include "engine/gl/window.h"
#include "engine/input/pointer_device.h"
#include "engine/prefs/saved_records.h"
#include "engine/ui/ui_pointer_router.h"
#include "game/session.h"
#ifdef FROSTPICK_WEB_DEV_OVERLAY
#include "engine/gl/dev_overlay.h"
#include "engine/gl/scene_inspector.h"
#endif

namespace frostpick {
namespace {

// The page's query string ("?autoplay&speed=3") as options.
struct PageOptions {
  bool autoplay = false;
  bool reset = false;
  bool stats = false;  // publish the run's figures to the page (tests); costs allocations, so asked for
  int speed = 0;       // 0: real time
  int quality = -1;    // -1: the page's own, which follows the frame rate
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
    if (key == "quality") page.quality = std::clamp(std::atoi(value.c_str()), 0, 16);
    at = end + 1;
  }
  return page;
}

// Shows the run's frames on the page: the window's events in before each, drawing in the world's
// Render hook (only the last of a sped-up animation frame), sound, the overlay; after each, the built-in
// player's pointer goes out to the page as touches, the saves go to IndexedDB when they changed, and
// with ?stats the figures to the page. While the graphics are lost nothing is stepped or drawn.
class PageFrames final : public FrameHost {
 public:
  PageFrames(engine::World& world, engine::gl::Window& window, std::unique_ptr<engine::gl::FrameDrawer>& renderer,
             engine::gl::AudioOutput& audio, const PageOptions& page)
      : world_(world), window_(window), renderer_(renderer), page_(page) {
    world.AddHook(engine::FramePhase::Render, [this, &audio] {
      if (!drawThisFrame_ || !renderer_) return;
      const int w = window_.framebufferWidth(), h = window_.framebufferHeight();
      extractor_.Extract(world_, w, h, drawList_);
      renderer_->Render(drawList_, w, h, window_.frameQuality());
      if (drawOverlay) drawOverlay(lastFrameMs_, renderer_->stats());
      audio.Update(audioFeed_.Collect(world_));
    });
    settingsRevision_ = Session::SettingsRevision();
  }

  void BeginFrame() override {
    window_.PollEvents();
    FollowFullscreen();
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
    if (!renderer_) return;  // graphics lost: the cover says so, the game waits
    const int frames = page_.speed > 0 ? page_.speed : 1;
    for (int i = 0; i < frames; ++i) {
      drawThisFrame_ = i == frames - 1;
      if (!loop.Step()) break;
    }
    saves_.AfterFrame(world_, emscripten_get_now());
    Publish(loop);
  }

  engine::gl::BrowserSaves& saves() { return saves_; }
  std::function<void(double, const engine::gl::RenderStats&)> drawOverlay;

 private:
  // The pause panel's switch asks for fullscreen through the settings; the browser may also leave it on
  // its own (Esc, a swipe), and then the switch follows the page.
  void FollowFullscreen() {
    if (settingsRevision_ != Session::SettingsRevision()) {
      settingsRevision_ = Session::SettingsRevision();
      window_.SetFullscreen(Session::FullscreenChosen());
    }
    if (frostpick_page_fullscreen() != 0 || !window_.fullscreen()) return;
    window_.SetFullscreen(false);
    if (!Session::FullscreenChosen()) return;
    Session::ChooseFullscreen(false);
    settingsRevision_ = Session::SettingsRevision();
  }

  // The run's figures for the page's tests (?stats): Module.frostpickStats, the summary line's fields
  // and the window's pointer, after every animation frame (a test reads a scene's first figures).
  void Publish(const RunLoop& loop) {
    if (!page_.stats) return;
    RunSummary summary;
    summary.Set("frames", static_cast<long long>(loop.frames()));
    summary.Set("game_seconds", world_.time().time);
    summary.Set("width", static_cast<long long>(window_.framebufferWidth()));
    summary.Set("height", static_cast<long long>(window_.framebufferHeight()));
    summary.Set("pixel_ratio", static_cast<double>(window_.contentScale()));
    summary.Set("scene_scale", static_cast<double>(window_.frameQuality().sceneScale));
    summary.Set("soft_shadows", static_cast<long long>(window_.frameQuality().softShadows ? 1 : 0));
    if (renderer_) {
      summary.Set("draw_calls", static_cast<long long>(renderer_->stats().drawCalls));
      summary.Set("triangles", static_cast<long long>(renderer_->stats().triangles));
    }
    summary.Set("particles", static_cast<long long>(drawList_.particles().size()));
    loop.stats().Fill(summary);
    long long hudTexts = 0;  // what the screen's UI wrote in the last frame: the HUD is up when > 0
    for (const engine::gl::UiItem& item : drawList_.ui())
      if (item.kind == engine::gl::UiItem::Kind::Text && item.space == engine::gl::UiSpace::Screen)
        ++hudTexts;
    summary.Set("hud_texts", hudTexts);
    std::string scenes;  // the loaded scenes, "Entry+Glacier": which level a test is looking at
    for (const engine::Scene* scene : world_.scenes().loadedScenes()) scenes += (scenes.empty() ? "" : "+") + scene->name();
    summary.Set("scenes", scenes);
    // The game state ("GAME__PLAYING") and the levels won since the page started: a test that compares
    // the rucksack across a reload must know whether it is looking at a level in play.
    summary.Set("state", Session::StateName());
    summary.Set("levels_won", static_cast<long long>(Session::LevelsWon()));
    // Ice paid into buildings so far: with the rucksack, what a save holds of the player's ice.
    summary.Set("ice_in_buildings", static_cast<long long>(Session::IceInBuildings(world_)));
    summary.Set("paused", static_cast<long long>(world_.paused() ? 1 : 0));
    summary.Set("pause_panel", static_cast<long long>(Session::PauseScreenOpen() ? 1 : 0));
    summary.Set("pointer_down", static_cast<long long>(window_.pointerDown() ? 1 : 0));
    summary.Set("pointer_x", static_cast<double>(window_.pointerPosition().x));
    summary.Set("pointer_y", static_cast<double>(window_.pointerPosition().y));
    frostpick_page_stats(summary.ToJsonLine().c_str());
  }

  engine::World& world_;
  engine::gl::Window& window_;
  std::unique_ptr<engine::gl::FrameDrawer>& renderer_;
  PageOptions page_;
  engine::gl::SceneExtractor extractor_;
  engine::gl::AudioFeed audioFeed_;
  engine::gl::DrawList drawList_;
  engine::gl::BrowserSaves saves_;
  engine::PointerDevice autoplayPointer_;  // what the built-in player steers, before the page hears it
  engine::gl::TouchRelay relay_;
  double lastFrameMs_ = 0;
  uint32_t settingsRevision_ = 0;
  bool drawThisFrame_ = true;
};

// Everything the page's game is made of, alive as long as the page: the browser calls back into it.
struct PageGame {
  PageGame(std::unique_ptr<engine::gl::Window> w, std::unique_ptr<engine::gl::FrameDrawer> r,
           const PageOptions& page, const Options& options)
      : window(std::move(w)), renderer(std::move(r)), audio(engine::gl::AudioOutput::Open()), world(MakeClock(options)) {
    engine::Screen::SetSize(window->framebufferWidth(), window->framebufferHeight());
    world.screenDpi = window->dpi();
    world.refreshRate = window->refreshRate();
    window->onResize = [](int width, int height) { engine::Screen::SetSize(width, height); };
    engine::PointerDevice& pointer = engine::PointerDevice::Of(world);
    engine::UIPointerRouter::Of(world);  // the UI hears the pointer from the first frame
    window->onPointer = [&pointer](const engine::gl::PointerEvent& e) {
      engine::gl::FeedPointer(pointer, e);
    };
    // Esc opens the game's pause panel, as in the window build; a scene without one pauses the world.
    window->onBack = [this] {
      if (!Session::TogglePause()) world.SetPaused(!world.paused());
    };
    Session::SetFullscreenAvailable(frostpick_page_fullscreen_available() != 0);
    PrepareGame(world, options);
    started = LoadStartScene(world, StartSceneName(options), "The game cannot start");
    if (!started) return;
    frames.emplace(world, *window, renderer, *audio, page);
    frames->saves().keepNow = [](const std::vector<engine::SavedRecord>& records) {
      std::string document, error;
      if (ToSavesDocument(records, document, error)) KeepSnapshot(document);
      else engine::Log::Error("The save could not be kept for a reload: " + error);
    };
    Session::OfferSaveTransfer([this] { ExportSave(engine::LiveSavedRecords(world)); },
                               [] { frostpick_page_choose_import(); });
#ifdef FROSTPICK_WEB_DEV_OVERLAY
    MakeOverlay();
#endif
    // Hidden (another tab, the home screen, the screen off): the browser may close the page without a
    // word, so the pause's save is kept at once.
    window->onPause = [this](bool paused) {
      windowPaused = paused;
      world.SetPaused(paused || graphicsLost);
      if (paused) frames->saves().Flush(world);
    };
    loop.emplace(world, options, RunLimits{}, *frames);
  }

  // The page is going away or handing the game to another tab: the game saves as when it goes to the
  // background, and the save is kept before the page's last moment.
  void Stop() {
    world.SetPaused(true);
    frames->saves().Flush(world);
  }
  // The page came back from the browser's page cache after a Stop.
  void Shown() { world.SetPaused(windowPaused || graphicsLost); }

  // The browser took the GPU away (a driver reset, too many pages drawing): everything the renderer held
  // there is gone. The game pauses under the page's cover until the browser gives a new context.
  void GraphicsLost() {
    graphicsLost = true;
    world.SetPaused(true);
#ifdef FROSTPICK_WEB_DEV_OVERLAY
    overlay.reset();
#endif
    renderer.reset();  // freed while lost, so no call names an object of the new context
    frostpick_page_graphics(1, nullptr);
  }
  void GraphicsRestored() {
    std::string error;
    renderer = engine::gl::FrameDrawer::Create(error);
    if (!renderer) {
      engine::Log::Error("The graphics could not be restored: " + error);
      frostpick_page_graphics(2, error.c_str());
      return;
    }
#ifdef FROSTPICK_WEB_DEV_OVERLAY
    MakeOverlay();
#endif
    graphicsLost = false;
    world.SetPaused(windowPaused);
    frostpick_page_graphics(0, nullptr);
  }

#ifdef FROSTPICK_WEB_DEV_OVERLAY
  void MakeOverlay() {
    overlay = std::make_unique<engine::gl::DevOverlay>(*window);
    overlay->panels = [this] { inspector.Draw(world); };
    window->onDeveloperKey = [this] { if (overlay) overlay->Toggle(); };
    frames->drawOverlay = [this](double ms, const engine::gl::RenderStats& stats) { if (overlay) overlay->Draw(ms, stats); };
  }
  std::unique_ptr<engine::gl::DevOverlay> overlay;
  engine::gl::SceneInspector inspector;
#endif

  std::unique_ptr<engine::gl::Window> window;
  std::unique_ptr<engine::gl::FrameDrawer> renderer;
  std::unique_ptr<engine::gl::AudioOutput> audio;
  engine::World world;
  std::optional<PageFrames> frames;
  std::optional<RunLoop> loop;
  bool started = false;
  bool windowPaused = false;
  bool graphicsLost = false;
};

PageGame* g_game = nullptr;  // never freed: the page's end is the program's

void AnimationFrame() { g_game->frames->AnimationFrame(*g_game->loop); }

bool Running() { return g_game && g_game->frames; }

}  // namespace
}  // namespace frostpick

extern "C" {
EMSCRIPTEN_KEEPALIVE void frostpick_page_stop() {
  if (frostpick::Running()) frostpick::g_game->Stop();
}
EMSCRIPTEN_KEEPALIVE void frostpick_page_shown() {
  if (frostpick::Running()) frostpick::g_game->Shown();
}
// What the pause panel's "Export save" does, for tests that cannot tap the canvas's buttons.
EMSCRIPTEN_KEEPALIVE void frostpick_page_export() { frostpick::Session::ExportSave(); }
// A document the player chose to bring in: checked whole, then kept for the next start. Returns null
// when it was taken, else why not (a C string the caller frees).
EMSCRIPTEN_KEEPALIVE char* frostpick_page_import(const char* text) {
  const std::string why = frostpick::CheckImport(text ? text : "");
  if (why.empty()) return nullptr;
  char* out = static_cast<char*>(std::malloc(why.size() + 1));
  std::copy(why.c_str(), why.c_str() + why.size() + 1, out);
  return out;
}
}

int main() {
  engine::SetProductNames(frostpick::GameProductNames());
  const frostpick::PageOptions page = frostpick::ReadPageOptions();
  frostpick::Options options;
  options.autoplay = page.autoplay;
  options.fixedDt = page.speed > 0;
  options.resetProgress = page.reset;
  options.dataDir = engine::gl::BrowserSaves::kFolder;
  options.seed = frostpick::ChooseSeed(options);
  setenv("FROSTPICK_CONTENT_DIR", "/content", 1);
  // What the last page kept while it closed is newer than the copy in IndexedDB.
  frostpick::RestoreSnapshot(engine::gl::BrowserSaves::kFolder);

  std::string error;
  std::unique_ptr<engine::gl::Window> window = engine::gl::Window::Open({}, error);
  std::unique_ptr<engine::gl::FrameDrawer> renderer = window ? engine::gl::FrameDrawer::Create(error) : nullptr;
  if (window && page.quality >= 0)
    window->HoldQuality(engine::gl::FrameQuality::Step(page.quality, window->contentScale()));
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
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, [](int, const void*, void*) -> EM_BOOL {
    frostpick::g_game->GraphicsLost();
    return EM_TRUE;  // asks the browser for a new context
  });
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, [](int, const void*, void*) -> EM_BOOL {
    frostpick_page_graphics_prepare();
    frostpick::g_game->GraphicsRestored();
    return EM_TRUE;
  });
  frostpick_page_started(nullptr);
  emscripten_set_main_loop(frostpick::AnimationFrame, 0, false);
  return 0;
}
