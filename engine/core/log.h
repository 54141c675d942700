#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines (a record as it is saved) reach the sinks but not stderr, unless asked for.
enum class LogLevel { Debug, Information, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Plain-text log. Output goes to stderr unless a capture is silencing it (and only from the stderr
// level up: by default warnings and errors, what a player's run should print): warnings and errors at once,
// information lines buffered and written out at most a few times a second (Flush, which the world
// calls at the end of its frames), so that logging never costs a frame a write to a slow terminal.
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
  // The lowest level that reaches stderr (default Warning; Debug when $FROSTPICK_LOG is "debug").
  static void SetStderrLevel(LogLevel level);
  static LogLevel StderrLevel();
  // "debug", "info", "warn"/"warning", "error" (any case; spdlog's "trace" reads as debug): the level,
  // or nothing for any other text.
  static std::optional<LogLevel> ParseLevel(std::string_view name);
  // A one-line status that a terminal keeps rewritten in place (a progress line): while set, every
  // write of log lines first wipes it, then draws it again after them, so the two never run into
  // each other. Empty: no status line.
  static void SetStatusLine(std::string_view text);
  // Writes the buffered lines out now.
  static void Flush();
  // Writes them out if the last write is a while ago (a quarter of a second); cheap otherwise.
  static void FlushIfDue();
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
