#pragma once
#include "app/command_line.h"
#include "app/run_summary.h"

namespace frostpick {

// Runs the world without a window until the frame or game-time limit, quits through the normal quit
// path and fills the summary. Returns the process exit code.
int RunHeadless(const Options& options, RunSummary& summary);

}  // namespace frostpick
