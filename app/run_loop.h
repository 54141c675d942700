#pragma once
// The frames of a run, the same with a window and without: the built-in player and the run's counters
// before each world frame, the frame and game-time limits, frame timings, progress lines, and the
// summary with the quit save at the end. What the frames are shown on plugs in as a FrameHost.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/frame_timings.h"
#include "app/play_stats.h"
#include "app/prefab_warmup.h"
#include "app/run_summary.h"

#include "engine/core/event.h"
#include "game/autoplay/autoplayer.h"
#include "game/session.h"

namespace engine {
class Clock;
class PointerDevice;
class World;
}  // namespace engine

namespace frostpick {

// What shows a run's frames. The defaults show nothing, which is a headless run.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Before the world's frame: take in the platform's events.
  virtual void BeginFrame() {}
  // The platform asks the run to end before the next frame.
  virtual bool StopRequested() const { return false; }
  // After the world's frame: show it. `last` is set when no frame follows. False when the run failed
  // (it still ends normally, with exit code 1).
  virtual bool EndFrame(bool last) {
    (void)last;
    return true;
  }
  // How long the frame just shown took, waiting aside.
  virtual void FrameTimed(double microseconds) { (void)microseconds; }
  // Between the frames of Run(): hold the frame rate.
  virtual void WaitForNextFrame() {}
  // What the built-in player (--autoplay) steers: null for the world's own pointer. The browser hands
  // it a device of its own and passes what it does on to the page as touch events.
  virtual engine::PointerDevice* AutoplayPointer() { return nullptr; }
  virtual Autoplay::Autoplayer::Settings AutoplaySettings() const { return {}; }
};

// When a run stops by itself. Neither set: it runs until the game quits.
struct RunLimits {
  std::optional<long> frames{};     // takes the place of `seconds` when set
  std::optional<double> seconds{};  // game time
};

// The clock a run's world keeps time by: with --fixed-dt one that only moves with the frames.
std::unique_ptr<engine::Clock> MakeClock(const Options& options);

// Loads the run's start-up scene. When it cannot be loaded, logs "<failure>: scene '<name>' could not be
// loaded", quits the world and returns false.
bool LoadStartScene(engine::World& world, const std::string& sceneName, const char* failure);

// Construct once the start-up scene is loaded, after the world and the host, and let go before them.
// A platform that calls back once per frame (a browser's animation frame) calls Step() from there and
// Finish() once Step() says no frame follows; everything else calls Run() and then Finish().
class RunLoop {
 public:
  RunLoop(engine::World& world, const Options& options, RunLimits limits, FrameHost& host);
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // One frame, unless the run is already over. Returns whether another frame follows.
  bool Step();
  // Steps until the run is over, waiting on the host between frames.
  void Run();
  // Fills the summary (frames, game_seconds, seed, the counters and the scene's state, saves, frame
  // timings, in that order) around the world's quit, which saves the game. Call once, after the last
  // Step(); the host may add its own members after it.
  void Finish(RunSummary& summary, uint32_t seed);

  long frames() const { return frames_; }
  // The run's counters so far (a page shows them while it runs).
  const PlayStats& stats() const { return stats_; }
  // 0; 1 when the host reported a failure, a scene could not be loaded or was found broken (content
  // errors end the run: an empty world must not pass for the game), or the quit save did not reach the
  // file.
  int exitCode() const { return failed_ || !fatalMessage_.empty() ? 1 : 0; }
  // Why the run failed, in words for the player (the window shows it); empty when it did not.
  const std::string& fatalMessage() const { return fatalMessage_; }
  const FrameTimings& timings() const { return timings_; }

 private:
  class ProgressLine;

  bool LimitReached() const;
  bool Over() const;
  bool CheckQuitSave();

  engine::World& world_;
  FrameHost& host_;
  RunLimits limits_;
  bool fixedDt_;
  PlayStats stats_;
  Session::GoalWatch goals_;
  std::optional<Autoplay::Autoplayer> autoplayer_;
  std::unique_ptr<ProgressLine> progress_;
  FrameTimings timings_;  // fixed memory, however long the run
  PrefabWarmup warmup_;
  long frames_ = 0;
  bool failed_ = false;
  bool contentFailed_ = false;
  std::string fatalMessage_;
  std::string lastError_;  // the last error logged: what a failed scene load said about itself
  int logSink_ = 0;
  engine::ListenerHandle sceneFailedListener_;
};

}  // namespace frostpick
