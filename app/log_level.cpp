/*
 * Settles the stderr log level from the first source that parses; a bad SPDLOG_LEVEL goes
 * unreported when --log-level has already decided.
 */
#include "app/log_level.h"

namespace frostpick {

engine::LogLevel ChooseLogLevel(const Options& options, const char* env, std::string& warning, engine::LogLevel fallback) {
  warning.clear();
  if (auto level = engine::Log::ParseLevel(options.logLevel)) return *level;
  // An empty variable counts as unset and gives no warning.
  if (env && *env) {
    if (auto level = engine::Log::ParseLevel(env)) return *level;
    warning = std::string("SPDLOG_LEVEL='") + env + "' names no log level (debug, info, warn, error); ignored";
  }
  return fallback;
}

}  // namespace frostpick
