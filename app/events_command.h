#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace frostpick {

// `frostpick events [--data-dir DIR]`: what the analytics queue beside the save holds, oldest first,
// one JSON line per event after a count line. Reads the file only; safe while a game runs. Returns the
// exit code: 0, or 2 for a wrong argument or a file that is not a queue (said on `err`).
int RunEventsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace frostpick
