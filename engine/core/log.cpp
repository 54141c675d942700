#include "engine/core/log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextToken = 1;
  int muted = 0;
  LogLevel stderrLevel = LogLevel::Warning;
  std::string status;
  std::shared_ptr<spdlog::logger> out;
};

LogState& State() {
  static LogState state;
  if (!state.out) {
    state.out = std::make_shared<spdlog::logger>("frostpick", std::make_shared<spdlog::sinks::stderr_sink_st>());
    state.out->set_pattern("[%l] %v");
    state.out->set_level(spdlog::level::trace);  // the level is Log's own, checked before spdlog
  }
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.muted == 0 && level >= s.stderrLevel) {
    if (!s.status.empty()) std::fputs("\r\x1b[K", stderr);
    switch (level) {
      case LogLevel::Debug: s.out->debug("{}", text); break;
      case LogLevel::Information: s.out->info("{}", text); break;
      case LogLevel::Warning: s.out->warn("{}", text); break;
      case LogLevel::Error: s.out->error("{}", text); break;
    }
    if (!s.status.empty()) {
      std::fputs(s.status.c_str(), stderr);
      std::fflush(stderr);
    }
  }
  // Index loop: a sink may add or remove sinks.
  for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].second(level, text);
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Information, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int token = s.nextToken++;
  s.sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](auto& p) { return p.first == token; }), sinks.end());
}

void Log::SetStderrMuted(bool muted) { State().muted += muted ? 1 : -1; }

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
LogLevel Log::StderrLevel() { return State().stderrLevel; }

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "debug" || lower == "trace") return LogLevel::Debug;
  if (lower == "info") return LogLevel::Information;
  if (lower == "warn" || lower == "warning") return LogLevel::Warning;
  if (lower == "error" || lower == "err") return LogLevel::Error;
  return std::nullopt;
}

void Log::SetStatusLine(std::string_view text) { State().status.assign(text); }

LogCapture::LogCapture(bool muteStderr) : muted_(muteStderr) {
  token_ = Log::AddSink([this](LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); });
  if (muted_) Log::SetStderrMuted(true);
}

LogCapture::~LogCapture() {
  Log::RemoveSink(token_);
  if (muted_) Log::SetStderrMuted(false);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
