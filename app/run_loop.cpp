#include "app/run_loop.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace frostpick {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
// Frame timings kept without growing when the run's length is not known in frames.
constexpr size_t kTimingsReserved = 1 << 16;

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
    : world_(world), host_(host), limits_(limits), fixedDt_(options.fixedDt), stats_(world) {
  if (options.autoplay) autoplayer_.emplace(world);
  if (options.progress) progress_ = std::make_unique<ProgressLine>(limits_.seconds.value_or(0.0));
  size_t reserve = kTimingsReserved;
  if (limits_.frames) reserve = static_cast<size_t>(std::max(*limits_.frames, 0L));
  else if (limits_.seconds) reserve = std::max(reserve, static_cast<size_t>(*limits_.seconds * 60 + 16));
  frameUs_.reserve(reserve);
}

RunLoop::~RunLoop() = default;

bool RunLoop::LimitReached() const {
  if (limits_.frames) return frames_ >= *limits_.frames;
  return limits_.seconds && world_.time().time >= *limits_.seconds;
}

// A quit asked for inside a frame is carried out at its end, so between frames a quit request is a quit.
bool RunLoop::Over() const { return world_.hasQuit() || world_.quitRequested() || LimitReached(); }

bool RunLoop::Step() {
  if (Over() || host_.StopRequested()) return false;
  const auto t0 = std::chrono::steady_clock::now();
  host_.BeginFrame();
  stats_.Watch();
  if (autoplayer_) autoplayer_->BeforeFrame();
  if (fixedDt_) world_.RunFrame(kFixedFrame);
  else world_.RunFrame();
  ++frames_;
  const bool last = Over();
  if (!host_.EndFrame(last)) failed_ = true;
  const auto t1 = std::chrono::steady_clock::now();
  frameUs_.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  host_.FrameTimed(frameUs_.back());
  if (progress_) progress_->Update(world_.time().time, stats_);
  return !last && !host_.StopRequested();
}

void RunLoop::Run() {
  while (Step()) host_.WaitForNextFrame();
}

void RunLoop::Finish(RunSummary& summary, uint32_t seed) {
  if (progress_) progress_->Finish();
  summary.Set("frames", static_cast<long long>(frames_));
  summary.Set("game_seconds", static_cast<double>(world_.time().time));
  summary.Set("seed", static_cast<long long>(seed));
  stats_.Fill(summary);  // while the play scene is still there
  world_.QuitNow();      // the quit save
  summary.Set("saves", static_cast<long long>(stats_.saves()));
  summary.Set("frame_us_median", Percentile(frameUs_, 0.5));
  summary.Set("frame_us_p99", Percentile(frameUs_, 0.99));
}

}  // namespace frostpick
