#include "app/run_loop.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/quit_signals.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/save_status.h"

namespace frostpick {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

}  // namespace

// Progress on stderr: one line rewritten in place on a terminal, plain lines (less often) otherwise.
class RunLoop::ProgressLine {
 public:
  explicit ProgressLine(double totalSeconds) : total_(totalSeconds), terminal_(isatty(STDERR_FILENO) != 0) {}
  void Update(double gameSeconds, const PlayStats& stats) {
    const double every = terminal_ ? 0.5 : 30.0;
    if (gameSeconds < next_) return;
    next_ = gameSeconds + every;
    const std::string text = "frostpick: " + std::to_string(static_cast<int>(gameSeconds)) + " / " +
                             std::to_string(static_cast<int>(total_)) + " s · " + stats.ProgressText();
    if (terminal_) {
      // A line logged meanwhile wipes this one and draws it again after itself.
      std::fprintf(stderr, "\r%s\x1b[K", text.c_str());
      engine::Log::SetStatusLine("\r" + text + "\x1b[K");
    } else {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fflush(stderr);
  }
  void Finish() {
    if (!terminal_) return;
    engine::Log::SetStatusLine({});
    std::fputc('\n', stderr);
  }

 private:
  double total_;
  bool terminal_;
  double next_ = 0;
};

std::unique_ptr<engine::Clock> MakeClock(const Options& options) {
  if (options.fixedDt) return std::make_unique<engine::ManualClock>();
  return std::make_unique<engine::SteadyClock>();
}

bool LoadStartScene(engine::World& world, const std::string& sceneName, const char* failure) {
  world.scenes().LoadScene(sceneName);
  if (world.scenes().GetSceneByName(sceneName)) return true;
  engine::Log::Error(std::string(failure) + ": scene '" + sceneName + "' could not be loaded");
  world.QuitNow();
  return false;
}

RunLoop::RunLoop(engine::World& world, const Options& options, RunLimits limits, FrameHost& host)
    : world_(world), host_(host), limits_(limits), fixedDt_(options.fixedDt), stats_(world), goals_(world) {
  if (options.autoplay) {
    engine::PointerDevice* pointer = host.AutoplayPointer();
    if (pointer) autoplayer_.emplace(world, *pointer, host.AutoplaySettings());
    else autoplayer_.emplace(world, host.AutoplaySettings());
  }
  if (options.progress) progress_ = std::make_unique<ProgressLine>(limits_.seconds.value_or(0.0));
  logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) lastError_.assign(text);
  });
  sceneFailedListener_ = world_.scenes().sceneLoadFailed.Add([this](std::string_view name) {
    if (contentFailed_) return;
    contentFailed_ = true;
    fatalMessage_ = "The game cannot start: scene '" + std::string(name) + "' is broken" +
                    (lastError_.empty() ? std::string() : " (" + lastError_ + ")");
    engine::Log::Error(fatalMessage_);
  });
}

RunLoop::~RunLoop() {
  world_.scenes().sceneLoadFailed.Remove(sceneFailedListener_);
  engine::Log::RemoveSink(logSink_);
}

bool RunLoop::LimitReached() const {
  if (limits_.frames) return frames_ >= *limits_.frames;
  return limits_.seconds && world_.time().time >= *limits_.seconds;
}

// A quit asked for inside a frame is carried out at its end, so between frames a quit request is a quit.
// So is a quit signal, and a content error (the world would go on empty).
bool RunLoop::Over() const {
  return world_.hasQuit() || world_.quitRequested() || LimitReached() || QuitSignals::Requested() || contentFailed_;
}

bool RunLoop::Step() {
  if (Over() || host_.StopRequested()) return false;
  const auto t0 = std::chrono::steady_clock::now();
  host_.BeginFrame();
  stats_.Watch();
  goals_.Watch();
  if (autoplayer_) autoplayer_->BeforeFrame();
  if (fixedDt_) world_.RunFrame(kFixedFrame);
  else world_.RunFrame();
  ++frames_;
  const bool last = Over();
  if (!last) warmup_.Step(world_);
  if (!host_.EndFrame(last)) failed_ = true;
  const auto t1 = std::chrono::steady_clock::now();
  const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
  timings_.Add(us);
  host_.FrameTimed(us);
  if (progress_) progress_->Update(world_.time().time, stats_);
  return !last && !host_.StopRequested();
}

void RunLoop::Run() {
  while (Step()) host_.WaitForNextFrame();
}

namespace {
// The game state the run ends in ("none" without a state manager, as with --scene Game) and the
// levels won during the run.
void AddLevelFlow(RunSummary& summary) {
  summary.Set("state", Session::StateName());
  summary.Set("levels_won", static_cast<long long>(Session::LevelsWon()));
}
}  // namespace

void RunLoop::Finish(RunSummary& summary, uint32_t seed) {
  if (progress_) progress_->Finish();
  summary.Set("frames", static_cast<long long>(frames_));
  summary.Set("game_seconds", static_cast<double>(world_.time().time));
  summary.Set("seed", static_cast<long long>(seed));
  stats_.Fill(summary);  // while the play scene is still there
  AddLevelFlow(summary);
  summary.Set("goals", goals_.Times());
  world_.QuitNow();      // the quit save
  const bool saved = CheckQuitSave();
  // A store with no file behind it saved nothing, however often the game asked it to.
  summary.Set("saves", static_cast<long long>(saved ? stats_.saves() : 0));
  summary.Set("frame_us_median", timings_.Quantile(0.5));
  summary.Set("frame_us_p99", timings_.Quantile(0.99));
  summary.Set("frame_us_max", timings_.max());
  summary.Set("hitches", static_cast<long long>(timings_.hitches()));
}

// A quit whose save did not reach the file is a failure the player must hear of, with what it cost; so
// is a run whose store never had a file, which saved nothing at all. False for the latter.
bool RunLoop::CheckQuitSave() {
  const engine::SaveStatus status = engine::GetSaveStatus(world_);
  if (status.memoryOnly) {
    const std::string message = "Nothing of this run could be saved (" + status.lastError +
                                "): the game was kept in memory only and its progress is lost";
    engine::Log::Error(message);
    if (fatalMessage_.empty()) fatalMessage_ = message;
    return false;
  }
  if (!status.pending || status.path.empty()) return true;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.0f", status.unsavedSeconds);
  const std::string message = "The game could not be saved to '" + status.path + "' (" +
                              (status.lastError.empty() ? std::string("it can't be written") : status.lastError) +
                              "): the last " + seconds + " s of play are lost";
  engine::Log::Error(message);
  if (fatalMessage_.empty()) fatalMessage_ = message;
  return true;
}

}  // namespace frostpick
