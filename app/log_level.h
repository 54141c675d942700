#pragma once
#include <string>

#include "app/command_line.h"
#include "engine/core/log.h"

namespace frostpick {

// What a run prints to stderr: --log-level if given, else the level SPDLOG_LEVEL names (`env`, may be
// null), else warnings and errors only, which is what a player wants to see. An SPDLOG_LEVEL that names
// no level is ignored with a warning in `warning` (empty when there is none).
engine::LogLevel ChooseLogLevel(const Options& options, const char* env, std::string& warning);

}  // namespace frostpick
