#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Information, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Plain-text log with four levels. Output goes to stderr unless a capture is silencing it; lines below
// the stderr level (default: warnings) don't reach stderr. Sinks see every line whatever the level.
class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Returns a token for RemoveSink. Sinks are called in the order added.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  // While muted, nothing reaches stderr; sinks still see every line.
  static void SetStderrMuted(bool muted);

  // The lowest level that reaches stderr.
  static void SetStderrLevel(LogLevel level);
  static LogLevel StderrLevel();
  // "debug", "info", "warn"/"warning", "error" (any case; spdlog's "trace" reads as debug): the level,
  // or nothing for any other text.
  static std::optional<LogLevel> ParseLevel(std::string_view name);

  // A one-line status that a terminal keeps rewritten in place (a progress line): while set, a logged
  // line first wipes it, prints itself on a line of its own and then draws the status again, so the two
  // never run into each other. Empty: no status line.
  static void SetStatusLine(std::string_view text);
};

// Records every line logged during its lifetime (tests assert on it).
class LogCapture {
 public:
  explicit LogCapture(bool muteStderr = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  bool ContainsSubstring(LogLevel level, std::string_view part) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int token_;
  bool muted_;
};

}  // namespace engine
