#pragma once
#include "app/command_line.h"
#include "app/run_summary.h"

namespace frostpick {

// Opens the window and runs the world's frames in it until the game quits (the close button, a frame or
// game-time limit), writing --screenshot from the last frame, then fills the summary and returns the exit
// code. When no window can be opened it logs one line, sets `noDisplay` and returns without running.
int RunWindowed(const Options& options, RunSummary& summary, bool& noDisplay);

}  // namespace frostpick
