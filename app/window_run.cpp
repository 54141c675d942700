/*
 * Runs the game in a desktop window, or shows a plain message there when it can't run. RunWindowed
 * opens the window, wires its events to the world, loads the start scene and hands a WindowFrames
 * to the RunLoop, which calls it around the world's frames; the drawing itself happens in a render
 * hook inside the world's frame. Locals are declared in dependency order, so they are torn down in
 * reverse: frames, callbacks, world, overlay, renderer and last the window. ShowMessageIn has its
 * own small loop that needs no world, so it serves both before a game exists and after one has
 * failed.
 */
#include "app/window_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "app/run_loop.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/scene_manager.h"
#include "engine/gl/audio_feed.h"
#include "engine/gl/audio_output.h"
#include "engine/gl/dev_overlay.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/frame_pacer.h"
#include "engine/gl/pointer_bridge.h"
#include "engine/gl/frame_drawer.h"
#include "engine/gl/scene_extractor.h"
#include "engine/gl/scene_inspector.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/input/pointer_device.h"
#include "engine/prefs/save_status.h"
#include "engine/ui/ui_pointer_router.h"
#include "game/session.h"

namespace frostpick {
namespace {

// Declared ahead because the render hook in WindowFrames calls it.
void AddBanner(engine::gl::DrawList& list, const std::string& text, int width);

// The window's callbacks reach into the world, which goes before the window does: this lets go of
// them when the run leaves its scope, whichever way it leaves.
class WindowCallbacks {
 public:
  // Keeps only a reference, so the window has to outlive this object.
  explicit WindowCallbacks(engine::gl::Window& window) : window_(window) {}
  ~WindowCallbacks() {
    window_.onResize = {};
    window_.onPause = {};
    window_.onQuit = {};
    window_.onPointer = {};
    window_.onDeveloperKey = {};
    window_.onBack = {};
  }
  // A copy would clear the callbacks when it died, while the original's run still needed them.
  WindowCallbacks(const WindowCallbacks&) = delete;
  WindowCallbacks& operator=(const WindowCallbacks&) = delete;

 private:
  engine::gl::Window& window_;
};

// Shows the frames in the window: events in before each, drawing (a render hook inside the world's
// frame), sound, the developer overlay and --screenshot after it, then the frame rate held.
class WindowFrames final : public FrameHost {
 public:
  // Hooks itself into the overlay and the world's render phase. The lambdas hold `this` and a
  // reference to `audio`, so the world, overlay and audio output must outlive this object.
  WindowFrames(engine::World& world, engine::gl::Window& window, engine::gl::FrameDrawer& renderer,
               engine::gl::DevOverlay& overlay, engine::gl::AudioOutput& audio, std::string screenshot)
      : world_(world), window_(window), renderer_(renderer), overlay_(overlay), screenshot_(std::move(screenshot)) {
    overlay_.panels = [this] { inspector_.Draw(world_); };
    overlay_.lines = [] { return Session::OverlayText(); };
    renderHook_ = world.AddHook(engine::FramePhase::Render, [this, &audio] {
      const int w = window_.framebufferWidth(), h = window_.framebufferHeight();
      extractor_.Extract(world_, w, h, drawList_);
      // Added between extraction and rendering, so the banner is part of the same draw list as the
      // scene and also appears in screenshots.
      if (!banner.empty()) AddBanner(drawList_, banner, w);
      renderer_.Render(drawList_, w, h);
      // Drawn after the scene so that it lies over it. The time shown is the last one FrameTimed
      // received, since the present frame is still running.
      overlay_.Draw(lastFrameMs_, renderer_.stats());
      audio.Update(audioFeed_.Collect(world_));
    });
  }
  // The hook and the overlay's panels point into this object, so they are taken back before its
  // members go.
  ~WindowFrames() override {
    world_.RemoveHook(renderHook_);
    overlay_.panels = {};
    overlay_.lines = {};
  }
  WindowFrames(const WindowFrames&) = delete;
  WindowFrames& operator=(const WindowFrames&) = delete;

  void BeginFrame() override {
    window_.PollEvents();
    // The window is switched only when the settings revision has moved, not on each frame.
    if (settingsRevision_ != Session::SettingsRevision()) {
      settingsRevision_ = Session::SettingsRevision();
      window_.SetFullscreen(Session::FullscreenChosen());
    }
    // Read after the events and a possible fullscreen switch, so the coming frame is laid out for
    // the size the window has now.
    engine::Screen::SetSize(window_.framebufferWidth(), window_.framebufferHeight());
  }
  bool StopRequested() const override { return window_.closeRequested(); }
  // The screenshot is read before the swap, because the back buffer's contents are undefined
  // afterwards. The result is false only when a wanted screenshot could not be written; the frame
  // is still shown then.
  bool EndFrame(bool last) override {
    bool ok = true;
    if (last && !screenshot_.empty()) ok = WriteScreenshot();
    window_.SwapBuffers();
    return ok;
  }
  // Converts to milliseconds for the overlay: 16667 microseconds become about 16.7.
  void FrameTimed(double microseconds) override { lastFrameMs_ = microseconds / 1000.0; }

  // A line along the bottom of every frame while something is wrong that the player must know.
  std::string banner;
  void WaitForNextFrame() override { pacer_.Wait(engine::Application::targetFrameRate()); }

 private:
  bool WriteScreenshot() {
    std::vector<uint8_t> pixels;
    std::string error;
    const int w = window_.framebufferWidth(), h = window_.framebufferHeight();
    renderer_.ReadPixels(w, h, pixels);
    if (!engine::gl::WritePng(screenshot_, w, h, pixels, error)) {
      engine::Log::Error(error);
      return false;
    }
    engine::Log::Info("Screenshot written to " + screenshot_);
    return true;
  }

  engine::World& world_;
  engine::gl::Window& window_;
  engine::gl::FrameDrawer& renderer_;
  engine::gl::DevOverlay& overlay_;
  std::string screenshot_;
  engine::gl::SceneExtractor extractor_;
  engine::gl::SceneInspector inspector_;
  engine::gl::AudioFeed audioFeed_;
  engine::gl::DrawList drawList_;
  engine::gl::FramePacer pacer_;
  double lastFrameMs_ = 0;
  // The handle AddHook returned, needed to remove the hook in the destructor.
  int renderHook_ = 0;
  uint32_t settingsRevision_ = ~0u;  // the fullscreen setting is applied on the first frame
};

// A dark red strip 34 high across the bottom, with the text centred on its height at 17. The
// text's order of 10001 against the strip's 10000 keeps it in front.
void AddBanner(engine::gl::DrawList& list, const std::string& text, int width) {
  constexpr float kHeight = 34, kFont = 20;
  list.AddScreenQuad({0, 0}, {static_cast<float>(width), kHeight}, {0.55f, 0.08f, 0.06f, 0.92f}, 10000);
  list.AddScreenText(text, {10, kHeight / 2}, kFont, {1, 1, 1, 1}, 10001, engine::gl::TextAlign::Left,
                     engine::gl::TextVerticalAlign::Middle);
}

// Lines of at most `width` characters, broken at spaces.
std::vector<std::string> Wrap(const std::string& text, size_t width) {
  // Greedy filling: at width 10, "The game cannot start" gives "The game" (8), then "cannot", as 8
  // + 1 + 6 = 15 is too long, then "start", as 6 + 1 + 5 = 12 is too. A single word longer than
  // the width is not cut and gets a line to itself.
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}


// Draws the message until the window is closed or the frame limit is reached. It polls the window
// itself, so callbacks still set on it keep firing meanwhile.
void ShowMessageIn(engine::gl::Window& window, engine::gl::FrameDrawer& renderer, const Options& options,
                   const std::string& message) {
  std::string error;
  // As many characters a line as the window holds at the text's size (about 13 px each), 64 at most:
  // a phone-shaped window would cut longer lines at both sides.
  const double charPx = 13.0 * std::max(0.5f, window.contentScale());
  // At scale 1 a window 540 px wide gives 0.92 * 540 / 13 = 38 characters; one of 1280 px would
  // give 90 and is held to 64. The 8 % left over is the margin at the sides.
  const size_t perLine = static_cast<size_t>(std::clamp(0.92 * window.framebufferWidth() / charPx, 16.0, 64.0));
  const std::vector<std::string> lines = Wrap(message, perLine);
  // A scripted run (a frame or time limit) shows it briefly: for its frame limit, at most two seconds.
  const long frameLimit = options.frames ? std::clamp(*options.frames, 1L, 120L) : options.seconds ? 120 : -1;
  engine::gl::DrawList list;
  engine::gl::FramePacer pacer;
  for (long frame = 0; !window.closeRequested() && frame != frameLimit; ++frame) {
    window.PollEvents();
    // Size and scale are read again each frame, so the text stays centred after a resize; the line
    // breaks stay as computed above.
    const int w = window.framebufferWidth(), h = window.framebufferHeight();
    const float scale = window.contentScale();
    // The list is reused between frames; without this each frame would add its text to the last
    // one's.
    list.clear();
    list.camera.background = {0.10f, 0.12f, 0.16f, 1.0f};
    // The first line's centre; y grows upwards and each line steps down 32. For three lines in a
    // window 720 high at scale 1 they sit at 408, 376 and 344, with the title at 456.
    float y = static_cast<float>(h) * 0.5f + static_cast<float>(lines.size()) * 16 * scale;
    list.AddScreenText("Frostpick", {static_cast<float>(w) * 0.5f, y + 48 * scale}, 34 * scale, {0.8f, 0.9f, 1, 1}, 0,
                       engine::gl::TextAlign::Center, engine::gl::TextVerticalAlign::Middle);
    for (const std::string& line : lines) {
      list.AddScreenText(line, {static_cast<float>(w) * 0.5f, y}, 24 * scale, {1, 1, 1, 1}, 0,
                         engine::gl::TextAlign::Center, engine::gl::TextVerticalAlign::Middle);
      y -= 32 * scale;
    }
    renderer.Render(list, w, h);
    // True only on the last frame of a limited run, and ahead of the swap so that the picture just
    // drawn is what gets read.
    if (frame + 1 == frameLimit && !options.screenshot.empty()) {
      std::vector<uint8_t> pixels;
      renderer.ReadPixels(w, h, pixels);
      if (!engine::gl::WritePng(options.screenshot, w, h, pixels, error)) engine::Log::Error(error);
    }
    window.SwapBuffers();
    // Holding 60 frames a second is what turns the limit of 120 frames into two seconds.
    pacer.Wait(60);
  }
}

}  // namespace

bool ShowMessageWindow(const Options& options, const std::string& message) {
  std::string error;
  std::unique_ptr<engine::gl::Window> window =
      engine::gl::Window::Open({.width = options.windowWidth, .height = options.windowHeight, .phoneShaped = !options.windowSizeGiven}, error);
  if (!window) return false;
  // Created after the window and so destroyed before it. The same order holds in RunWindowed.
  std::unique_ptr<engine::gl::FrameDrawer> renderer = engine::gl::FrameDrawer::Create(error);
  if (!renderer) return false;
  ShowMessageIn(*window, *renderer, options, message);
  return true;
}


// Returns 1 when the renderer or the start scene fails, otherwise the loop's exit code. The 0
// returned without a window is told apart from a finished run by `noDisplay` alone.
int RunWindowed(const Options& options, RunSummary& summary, bool& noDisplay,
                const std::function<void(engine::SceneManager&)>& addScenes) {
  noDisplay = false;
  std::string error;
  std::unique_ptr<engine::gl::Window> window = engine::gl::Window::Open({.width = options.windowWidth, .height = options.windowHeight, .phoneShaped = !options.windowSizeGiven}, error);
  if (!window) {
    noDisplay = true;
    engine::Log::Warning("No window: " + error + ". The built-in player plays headless instead; to see the "
                         "game, run it where a display is (DISPLAY or WAYLAND_DISPLAY set) or under "
                         "xvfb-run -a, or pass --headless to say so");
    return 0;
  }
  std::unique_ptr<engine::gl::FrameDrawer> renderer = engine::gl::FrameDrawer::Create(error);
  if (!renderer) {
    engine::Log::Error("The renderer could not start: " + error);
    return 1;
  }
  engine::gl::DevOverlay overlay(*window);
  std::unique_ptr<engine::gl::AudioOutput> audio = engine::gl::AudioOutput::Open();

  engine::World world(MakeClock(options));
  // Set before the game is prepared and the scene loaded, so code running there already sees the
  // real window size.
  engine::Screen::SetSize(window->framebufferWidth(), window->framebufferHeight());
  world.screenDpi = window->dpi();
  world.refreshRate = window->refreshRate();

  // Declared after the world so that it is destroyed first: the handlers below capture the world
  // by reference and are cleared while it still exists.
  const WindowCallbacks callbacks(*window);
  window->onResize = [&](int w, int h) { engine::Screen::SetSize(w, h); };
  window->onPause = [&](bool paused) { world.SetPaused(paused); };
  // Esc opens the game's pause screen; a scene without one pauses the whole world as minimising does.
  window->onBack = [&] {
    if (!Session::TogglePause()) world.SetPaused(!world.paused());
  };
  Session::SetFullscreenAvailable(true);
  window->onQuit = [&] { world.RequestQuit(); };
  window->onDeveloperKey = [&] { overlay.Toggle(); };
  engine::PointerDevice& pointer = engine::PointerDevice::Of(world);
  engine::UIPointerRouter::Of(world);  // the UI hears the pointer from the first frame
  // A press the overlay takes is the overlay's till it is released: the game hears none of it.
  bool overlayPress = false;
  window->onPointer = [&pointer, &overlay, &overlayPress](const engine::gl::PointerEvent& e) {
    // The owner of a press is decided only as it goes down, so a drag that starts in the game and
    // crosses the overlay still belongs to the game.
    if (e.phase == engine::gl::PointerPhase::Down) overlayPress = overlay.WantsPointer();
    // Copied before the release resets the flag; otherwise the overlay's own release would reach
    // the game without its press.
    const bool swallowed = overlayPress;
    if (e.phase == engine::gl::PointerPhase::Up) overlayPress = false;
    if (!swallowed) engine::gl::FeedPointer(pointer, e);
  };

  // The seed is kept for the summary that Finish fills in at the end.
  const uint32_t seed = PrepareGame(world, options);
  // After the game is prepared but before the start scene loads, so the start scene may be one of
  // those added here.
  if (addScenes) addScenes(world.scenes());
  if (!LoadStartScene(world, StartSceneName(options), "The window cannot start")) {
    // The world will run no frames, so asking it to quit is pointless; the message loop watches
    // closeRequested() itself.
    window->onQuit = {};
    ShowMessageIn(*window, *renderer, options,
                  "The game cannot start: scene '" + StartSceneName(options) + "' could not be loaded (see the log)");
    return 1;
  }

  // Made only when a screen was asked for, once the start scene is loaded, and held in this scope
  // so that it lasts through the whole run.
  std::optional<Session::ScreenOpener> screen;
  if (!options.screen.empty()) screen.emplace(world, options.screen);
  WindowFrames frames(world, *window, *renderer, overlay, *audio, options.screenshot);
  // Read-only is tested first because its banner can also name the path; a store held only in
  // memory gives just the error.
  if (const engine::SaveStatus status = engine::GetSaveStatus(world); status.readOnly)
    frames.banner = "Progress can't be saved: '" + status.path + "' can't be written (" + status.lastError + ")";
  else if (status.memoryOnly)
    frames.banner = "Progress can't be saved: " + status.lastError;
  RunLoop loop(world, options, {.frames = options.frames, .seconds = options.seconds}, frames);
  loop.Run();
  loop.Finish(summary, seed);
  // Taken after the run, so a window resized during play reports its final size, not the one asked
  // for.
  summary.Set("width", static_cast<long long>(window->framebufferWidth()));
  summary.Set("height", static_cast<long long>(window->framebufferHeight()));
  if (!loop.fatalMessage().empty()) {
    // The game's own window says it, not only a terminal nobody may be looking at.
    window->onQuit = {};
    ShowMessageIn(*window, *renderer, options, loop.fatalMessage());
  }
  return loop.exitCode();
}

}  // namespace frostpick
