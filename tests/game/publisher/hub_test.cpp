// Contents: the hub's facades and user id (once per process, a fresh id per process) · the facades'
// messages and SDK calls · the analytics facade waiting for its queue and handing over name and
// parameters · keys from the settings, never logged.
#include "game/publisher/pub_sdk.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/publisher/publisher_settings.h"
#include "game/publisher/sdk_stand_ins.h"
#include "tests/game/publisher/recording_sink.h"
#include "tests/support/temp_path.h"
#include "tests/game/publisher/publisher_fixture.h"
#include "tests/support/test_world.h"

namespace frostpick::Publisher {

namespace {

using engine::LogLevel;

class HubTest : public testing::PublisherTest {
 protected:
  PubSDK* Wake(const char* name = "PublisherHub") { return Create(name).AddComponent<PubSDK>(); }
};

// Accepts 36 characters in groups of 8-4-4-4-12, with dashes at 8, 13, 18 and 23 and lowercase hex
// digits elsewhere. Uppercase digits are refused.
bool IsIdText(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f'))) return false;
  }
  return true;
}

TEST_F(HubTest, AccessorsAreEmptyUntilTheHubWakesAndASecondHubKeepsFacadesAndId) {
  EXPECT_EQ(PubSDK::Firebase(), nullptr);
  EXPECT_EQ(PubSDK::AppsMetrica(), nullptr);
  EXPECT_TRUE(PubSDK::UserId().empty());
  Wake();
  ASSERT_NE(PubSDK::Facebook(), nullptr);
  ASSERT_NE(PubSDK::AppsFlyer(), nullptr);
  ASSERT_NE(PubSDK::GameAnalytics(), nullptr);
  FirebaseFacade* firebase = PubSDK::Firebase();
  AppsMetricaFacade* metrica = PubSDK::AppsMetrica();
  const std::string id = PubSDK::UserId();
  EXPECT_TRUE(IsIdText(id)) << id;
  EXPECT_FALSE(PubSDK::AppLovin()->Ready());
  // The facades' messages, once, in creation order.
  ASSERT_EQ(log().Count(LogLevel::Information), 2);
  EXPECT_EQ(log().entries()[0].text, "Facebook Facade Enabled");
  EXPECT_EQ(log().entries()[1].text,
            "GameAnalytics Facade Enabled. Note, that this facade should be created AFTER GameAnalytics script "
            "execution!");
  EXPECT_EQ(Sdk::GameAnalytics::Initializations(), 1);

  // A second hub must neither build the facades again nor log their messages again. Comparing
  // pointers below shows that they are the same objects, not equal new ones.
  Wake("SecondHub");
  world().scenes().RegisterScene("Nothing", [](engine::Scene&) {});
  world().scenes().LoadScene("Nothing");  // and the first scene gone
  Step();
  EXPECT_EQ(PubSDK::Firebase(), firebase);
  EXPECT_EQ(PubSDK::AppsMetrica(), metrica);
  EXPECT_EQ(PubSDK::UserId(), id);
  EXPECT_EQ(log().Count(LogLevel::Information), 2);
  EXPECT_EQ(Sdk::GameAnalytics::Initializations(), 1);
}

// The id is fixed once per process, so two ids can only be compared by starting two processes.
// Each child wakes a hub of its own and sends its id back through a pipe. No hub is woken in this
// process first, as a child would inherit the id already made.
TEST_F(HubTest, TwoProcessStartsGiveTwoUserIds) {
  auto idOfAChild = [] {
    int fds[2];
    // EXPECT rather than ASSERT, since a failed ASSERT returns without a value and this lambda
    // returns a string.
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      engine::testing::TestWorld child;
      child.Create("hub").AddComponent<PubSDK>();
      const std::string& id = PubSDK::UserId();
      const bool ok = write(fds[1], id.data(), id.size()) == static_cast<ssize_t>(id.size());
      // _exit ends the child at once, without the exit handlers and static destructors copied from
      // the parent, and without going on into the rest of the test.
      _exit(ok ? 0 : 1);
    }
    // The parent must close its own copy of the write end. Otherwise read would wait forever if
    // the child ended without writing, because the pipe would never report its end.
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    close(fds[0]);
    int status = 0;
    // Collects the finished child so that it does not stay behind as a zombie.
    waitpid(pid, &status, 0);
    // read gives -1 on failure, which would become a huge length if converted; an empty string is
    // returned instead and fails IsIdText.
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  };
  const std::string a = idOfAChild();
  const std::string b = idOfAChild();
  EXPECT_TRUE(IsIdText(a)) << a;
  EXPECT_TRUE(IsIdText(b)) << b;
  EXPECT_NE(a, b);
}

TEST_F(HubTest, TheSocialSdkIsInitialisedAndActivatedUnlessItAlreadyIs) {
  Wake();
  EXPECT_EQ(Sdk::SocialNetwork::InitRequests(), 1);
  EXPECT_EQ(Sdk::SocialNetwork::Activations(), 1);
  // Already initialised: a new facade asks for nothing.
  FacebookFacade again("someone");
  EXPECT_EQ(Sdk::SocialNetwork::InitRequests(), 1);
  EXPECT_EQ(Sdk::SocialNetwork::Activations(), 1);
}

TEST_F(HubTest, FirebaseWaitsForItsQueueAndThenRunsWhatWaitedInOrder) {
  Wake();
  FirebaseFacade& firebase = *PubSDK::Firebase();
  EXPECT_FALSE(firebase.Inited());
  // Leaves out the hub's own messages, so that the count of 3 further down covers only the three
  // events.
  log().Clear();
  firebase.LogFromDict("first", {{"a", 1}});
  firebase.LogFromDict("second", {{"b", std::string("x")}, {"c", 0.5f}});
  EXPECT_EQ(firebase.Waiting(), 2u);
  {
    // Constructing the sink is what delivers the waiting events, so "first" and "second" are
    // already in it before "third" is logged.
    testing::RecordingSink sink;  // the queue opens
    EXPECT_TRUE(firebase.Inited());
    EXPECT_EQ(firebase.Waiting(), 0u);
    firebase.LogFromDict("third", {});
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(sink.events[0].name, "first");
    EXPECT_EQ(sink.events[1].name, "second");
    EXPECT_EQ(sink.events[2].name, "third");
    // The parameters reach the queue although only the name is logged.
    EXPECT_EQ(sink.events[1].params, (AnalyticsParams{{"b", std::string("x")}, {"c", 0.5f}}));
    EXPECT_EQ(sink.events[0].userId, PubSDK::UserId());
    // Events share the user id, but each of the two has an event id of its own.
    EXPECT_NE(sink.events[0].eventId, sink.events[1].eventId);
    EXPECT_TRUE(IsIdText(sink.events[0].eventId));
  }
  // Three entries for three events: a name is not logged a second time when its event leaves the
  // waiting list.
  ASSERT_EQ(log().entries().size(), 3u);
  EXPECT_EQ(log().entries()[1].text, "second");
  // The queue closed: events wait again, for the next one.
  EXPECT_FALSE(firebase.Inited());
  firebase.LogFromDict("fourth", {});
  EXPECT_EQ(firebase.Waiting(), 1u);
  testing::RecordingSink next;
  // One event only: those already delivered to the earlier sink are not sent again.
  ASSERT_EQ(next.events.size(), 1u);
  EXPECT_EQ(next.events[0].name, "fourth");
}

TEST_F(HubTest, KeysComeFromTheSettingsFileOrTheEnvironmentAndAreNeverLogged) {
  const auto dir = engine::testing::UniqueTempPath("publisher_settings");
  std::filesystem::create_directories(dir);
  {
    // One good key, a number where a text belongs, and a URL whose scheme is not accepted. The
    // temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(dir / PublisherSettings::kFileName)
        << R"({"appsFlyerDevKey": "dev-secret", "appLovinSdkKey": 12, "collectorUrl": "ftp://x/?token=hidden"})";
  }
  // Supplies a key the file does not have, so one Load must combine both sources.
  setenv("FROSTPICK_APPSFLYER_APP_ID", "app-secret", 1);
  const PublisherSettings s = PublisherSettings::Load(dir.string());
  // The environment belongs to the whole process; unsetting the variable keeps it from later
  // tests.
  unsetenv("FROSTPICK_APPSFLYER_APP_ID");
  EXPECT_EQ(s.appsFlyerDevKey, "dev-secret");
  EXPECT_EQ(s.appsFlyerAppID, "app-secret");
  // A refused value leaves the setting empty and does not stop the other keys from loading.
  EXPECT_EQ(s.appLovinSdkKey, "");
  EXPECT_EQ(s.collectorUrl, "");
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "'appLovinSdkKey' must be a string"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "collector URL must begin with http"));
  // Installed before the hub wakes, so the log searched below covers both the loading and the
  // waking with these keys in place.
  PublisherSettings::Install(s);
  Wake();
  for (const auto& e : log().entries()) {
    // "secret" is part of both key values and "hidden" is the token in the refused URL, so a
    // warning that quoted the rejected value would be caught too.
    EXPECT_EQ(e.text.find("secret"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("hidden"), std::string::npos) << e.text;
  }
  std::filesystem::remove_all(dir);
}

// The row cap bounds the queue's file: a setting that would lift it (overflowing, or past the largest
// cap) is refused or clamped with a warning, from the environment and from the file alike.
TEST_F(HubTest, ARowCapOutOfRangeIsRefusedOrClampedWithAWarning) {
  const auto dir = engine::testing::UniqueTempPath("publisher_settings_rows");
  std::filesystem::create_directories(dir);
  // Each row sets the cap from one source, and a null `says` means no warning is expected. Text
  // too long for 64 bits falls back to the default, while 9223372036854775807 still fits and is
  // clamped to the largest cap. In the file, 18446744073709551615 and 2000000 are both clamped,
  // but 0 gives the default.
  const struct {
    const char* env;
    const char* file;
    int64_t cap;
    const char* says;
  } cases[] = {
      {"99999999999999999999", nullptr, PublisherSettings::kDefaultQueueMaxRows, "FROSTPICK_ANALYTICS_QUEUE_ROWS is out of range"},
      {"-99999999999999999999", nullptr, PublisherSettings::kDefaultQueueMaxRows, "out of range"},
      {"9223372036854775807", nullptr, PublisherSettings::kMaxQueueMaxRows, "row cap is at most 1000000"},
      {" 500", nullptr, PublisherSettings::kDefaultQueueMaxRows, "not a whole number"},
      {"500", nullptr, 500, nullptr},
      {nullptr, R"({"analyticsQueueMaxRows": 18446744073709551615})", PublisherSettings::kMaxQueueMaxRows, "at most 1000000"},
      {nullptr, R"({"analyticsQueueMaxRows": 2000000})", PublisherSettings::kMaxQueueMaxRows, "at most 1000000"},
      {nullptr, R"({"analyticsQueueMaxRows": 0})", PublisherSettings::kDefaultQueueMaxRows, "at least 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env ? c.env : c.file);
    // Each case starts without a file, so a row that uses the environment cannot pick up a cap
    // from the settings file.
    std::filesystem::remove(dir / PublisherSettings::kFileName);
    if (c.file) std::ofstream(dir / PublisherSettings::kFileName) << c.file;
    if (c.env) setenv("FROSTPICK_ANALYTICS_QUEUE_ROWS", c.env, 1);
    // A new capture for each case, so the row for "500" can demand that nothing at all was logged.
    engine::LogCapture captured;
    const PublisherSettings s = PublisherSettings::Load(dir.string());
    unsetenv("FROSTPICK_ANALYTICS_QUEUE_ROWS");
    EXPECT_EQ(s.analyticsQueueMaxRows, c.cap);
    if (c.says) EXPECT_TRUE(captured.ContainsSubstring(engine::LogLevel::Warning, c.says));
    else EXPECT_TRUE(captured.entries().empty());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

}  // namespace frostpick::Publisher
