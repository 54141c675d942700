/*
 * Turns engine log calls into stderr output and sink callbacks. Each level helper goes through
 * Write, which sends a line to an spdlog logger if the stderr level and mute count let it through,
 * then hands it to the registered sinks regardless of either. The logger's own sink collects
 * formatted text in memory until a warning, a full buffer or an explicit flush writes it out,
 * wrapped around the status line. All of this hangs on one lazily built state object, and
 * LogCapture is just a sink with a lifetime.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <chrono>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/core/product_names.h"

namespace engine {
namespace {

// The progress line a terminal shows under the log (Log::SetStatusLine); written around every flush.
std::string& StatusLine() {
  static std::string status;
  return status;
}

void WriteAll(const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(STDERR_FILENO, data + done, size - done);
    if (n <= 0) break;  // stderr closed or full: the lines are dropped rather than the game stopped
    done += static_cast<size_t>(n);
  }
}

// Formats into kept storage; written to stderr in one go when flushed.
class BufferedStderr final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    buffer_.append(formatted.data(), formatted.size());
    // Calls flush_ directly because spdlog's base_sink already holds its mutex here, and the
    // public flush would lock it a second time. Past 16384 bytes the text goes out without waiting
    // for a flush.
    if (buffer_.size() > 16 * 1024) flush_();
  }
  void flush_() override {
    if (buffer_.empty()) return;
    const std::string& status = StatusLine();
    // Carriage return plus the terminal's erase-to-end-of-line code wipes the status drawn by the
    // previous flush. The status is appended without a newline, so the cursor stays on its line
    // for the next wipe.
    if (!status.empty()) buffer_.insert(0, "\r\x1b[K");
    buffer_.append(status);
    WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  std::string buffer_;
};

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextToken = 1;
  // A count rather than a flag, so mutes nest: with two muting captures alive it is 2, and ending
  // one leaves 1, still silent.
  int muted = 0;
  LogLevel stderrLevel = LogLevel::Warning;
  std::shared_ptr<spdlog::logger> out;
  std::chrono::steady_clock::time_point lastFlush{};
  bool pending = false;
  // Whatever is still buffered goes out when the program ends.
  ~LogState() {
    if (out) out->flush();
  }
};

LogState& State() {
  static LogState state;
  if (!state.out) {
    state.out = std::make_shared<spdlog::logger>(CurrentProductNames().logName, std::make_shared<BufferedStderr>());
    state.out->set_pattern("[%l] %v");
    // The logger itself lets everything through; Write does the filtering against stderrLevel.
    state.out->set_level(spdlog::level::trace);
    state.out->flush_on(spdlog::level::warn);  // a warning goes out at once, with what came before it
    if (const char* level = ProductEnvironment("LOG"); level && std::string_view(level) == "debug") {
      state.stderrLevel = LogLevel::Debug;
      // Someone reading the debug log wants every line, also the last ones before a crash or a kill.
      state.out->flush_on(spdlog::level::trace);
    }
  }
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.muted == 0 && level >= s.stderrLevel) {
    switch (level) {
      // The text is passed as an argument, not as the format string, so braces inside a message
      // are printed as they are.
      case LogLevel::Debug: s.out->debug("{}", text); break;
      case LogLevel::Information: s.out->info("{}", text); break;
      case LogLevel::Warning: s.out->warn("{}", text); break;
      case LogLevel::Error: s.out->error("{}", text); break;
    }
    // A warning or error has just flushed the buffer through flush_on, earlier lines included, so
    // nothing is left waiting.
    s.pending = level < LogLevel::Warning;
  }
  // Index loop: a sink may add or remove sinks.
  for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].second(level, text);
}

void Log::Flush() {
  LogState& s = State();
  s.out->flush();
  s.pending = false;
  s.lastFlush = std::chrono::steady_clock::now();
}

void Log::FlushIfDue() {
  LogState& s = State();
  if (!s.pending) return;
  // With 100 ms since the last Flush this returns and pending stays set, so a later call tries
  // again; at 300 ms it writes.
  if (std::chrono::steady_clock::now() - s.lastFlush < std::chrono::milliseconds(250)) return;
  Flush();
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
LogLevel Log::StderrLevel() { return State().stderrLevel; }

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
  // A lowered copy makes the comparison ignore case; the lambda takes unsigned char because
  // tolower is undefined for negative values.
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "debug" || lower == "trace") return LogLevel::Debug;
  if (lower == "info") return LogLevel::Information;
  if (lower == "warn" || lower == "warning") return LogLevel::Warning;
  if (lower == "error" || lower == "err") return LogLevel::Error;
  return std::nullopt;
}

void Log::SetStatusLine(std::string_view text) { StatusLine().assign(text); }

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
  // Matching by token leaves the other sinks in their order, and an unknown token removes nothing.
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](auto& p) { return p.first == token; }), sinks.end());
}

void Log::SetStderrMuted(bool muted) { State().muted += muted ? 1 : -1; }


LogCapture::LogCapture(bool muteStderr) : muted_(muteStderr) {
  // The sink holds this object's address, so the destructor has to unregister it before entries_
  // goes away.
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
