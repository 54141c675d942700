#pragma once
#include <functional>
#include <string>

#include "app/command_line.h"
#include "app/run_summary.h"

namespace engine {
class SceneManager;
}

namespace frostpick {

// Opens the window and runs the world's frames in it until the game quits (the close button, a frame or
// game-time limit), writing --screenshot from the last frame, then fills the summary and returns the exit
// code. When no window can be opened it logs one line, sets `noDisplay` and returns without running.
// `addScenes`, when given, registers scenes built in code (a tool's) before the start-up scene loads.
int RunWindowed(const Options& options, RunSummary& summary, bool& noDisplay,
                const std::function<void(engine::SceneManager&)>& addScenes = {});

// Shows `message` in a window of its own until the player closes it (with --frames N for N frames, with
// --seconds for two seconds, at most two seconds either way; --screenshot writes its last frame): how a game that can't run tells someone who
// started it from a desktop. False when no window can be opened (the caller has printed it already).
bool ShowMessageWindow(const Options& options, const std::string& message);

}  // namespace frostpick
