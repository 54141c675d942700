// What a run prints: --log-level, else SPDLOG_LEVEL, else warnings and errors only; and the stderr
// level really holds lines back while every sink still hears them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/log_level.h"
#include "engine/core/log.h"

namespace frostpick {
namespace {

using engine::LogLevel;

// An empty `level` marks a text that must be refused. Upper-case WARN is accepted, so letter case
// does not matter there, but an empty value is refused here.
TEST(LogLevelTest, TheOptionTakesTheFourLevelsAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    std::optional<LogLevel> level;
  };
  for (Case c : {Case{"debug", LogLevel::Debug}, Case{"info", LogLevel::Information}, Case{"warn", LogLevel::Warning},
                 Case{"error", LogLevel::Error}, Case{"WARN", LogLevel::Warning}, Case{"verbose", std::nullopt},
                 Case{"", std::nullopt}}) {
    const ParseResult r = ParseCommandLine({"--log-level", c.text});
    ASSERT_EQ(r.options.has_value(), c.level.has_value()) << c.text << ": " << r.error;
    std::string warning;
    // The environment value is passed as null, so the option alone decides the level.
    if (c.level) EXPECT_EQ(ChooseLogLevel(*r.options, nullptr, warning), *c.level) << c.text;
    else EXPECT_NE(r.error.find("--log-level"), std::string::npos) << r.error;
  }
  EXPECT_FALSE(ParseCommandLine({"--log-level"}).options) << "the level is missing";
  EXPECT_NE(Usage().find("--log-level"), std::string::npos);
}

// An empty `option` stands for one that was not given, and an empty environment value counts like
// an unset one. "trace" has no level of its own and gives Debug. "loud" is unknown: it falls back
// to Warning and is the only row that fills `warning`.
TEST(LogLevelTest, TheOptionOverridesTheEnvironmentWhichOverridesTheQuietDefault) {
  struct Case {
    const char* option;
    const char* env;
    LogLevel expected;
    bool warns;
  };
  for (Case c : {Case{"", nullptr, LogLevel::Warning, false}, Case{"", "", LogLevel::Warning, false},
                 Case{"", "debug", LogLevel::Debug, false}, Case{"", "info", LogLevel::Information, false},
                 Case{"", "trace", LogLevel::Debug, false}, Case{"error", "debug", LogLevel::Error, false},
                 Case{"", "loud", LogLevel::Warning, true}}) {
    Options o;
    o.logLevel = c.option;
    std::string warning;
    EXPECT_EQ(ChooseLogLevel(o, c.env, warning), c.expected) << c.option << " / " << (c.env ? c.env : "unset");
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
  }
}

TEST(LogLevelTest, LinesBelowTheStderrLevelStillReachTheSinks) {
  // The stderr level is shared by the whole process. It is put back before the checks, so that
  // later tests do not run with the level set here.
  const LogLevel before = engine::Log::StderrLevel();
  engine::Log::SetStderrLevel(LogLevel::Error);
  testing::internal::CaptureStderr();
  engine::LogCapture capture(false);
  engine::Log::Debug("a record");
  engine::Log::Info("Auto Save");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  const std::string err = testing::internal::GetCapturedStderr();
  engine::Log::SetStderrLevel(before);
  // The capture holds all four lines although only the error is printed, which shows that the
  // level filters stderr and not the sinks.
  EXPECT_EQ(capture.entries().size(), 4u);
  EXPECT_EQ(err.find("a record"), std::string::npos);
  EXPECT_EQ(err.find("Auto Save"), std::string::npos);
  EXPECT_EQ(err.find("a warning"), std::string::npos);
  EXPECT_NE(err.find("[error] an error"), std::string::npos) << err;
}

TEST(LogLevelTest, ALoggedLineWipesTheStatusLineAndDrawsItAgainAfterItself) {
  const LogLevel before = engine::Log::StderrLevel();
  engine::Log::SetStderrLevel(LogLevel::Warning);
  // Set before the capture begins, so `err` holds just what logging the warning writes.
  engine::Log::SetStatusLine("\rfrostpick: 12 / 300 s");
  testing::internal::CaptureStderr();
  engine::Log::Warning("something");
  const std::string err = testing::internal::GetCapturedStderr();
  // An empty text removes the status line again; otherwise it would be redrawn after lines logged
  // by later tests.
  engine::Log::SetStatusLine({});
  engine::Log::SetStderrLevel(before);
  // The expected bytes in order: a carriage return to the start of the line, the escape sequence
  // that erases to its end, the logged line with its newline, then the status text with its own
  // leading carriage return.
  EXPECT_EQ(err, "\r\x1b[K[warning] something\n\rfrostpick: 12 / 300 s");
}

}  // namespace
}  // namespace frostpick
