#pragma once
#include <string>

#include "app/command_line.h"
#include "engine/core/log.h"

namespace frostpick {

// What a run prints to stderr: --log-level if given, else the level SPDLOG_LEVEL names (`env`, may be
// null), else `fallback`: the log's own default, warnings and errors only (what a player wants to see),
// or debug under FROSTPICK_LOG=debug. An SPDLOG_LEVEL that names no level is ignored with a warning
// in `warning` (empty when there is none).
engine::LogLevel ChooseLogLevel(const Options& options, const char* env, std::string& warning,
                                engine::LogLevel fallback = engine::LogLevel::Warning);

}  // namespace frostpick
