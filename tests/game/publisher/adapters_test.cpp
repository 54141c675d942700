// Contents: the catalogue, message by message, as a table (event name and parameters in order, zero
// and empty values kept) · each adapter hears only its own publisher's messages · one send per Pelago
// event · Tutorial only by call · subscription times · an event before the hub woke.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/errors.h"
#include "game/core/mediator.h"
#include "game/publisher/brantle_adapter.h"
#include "game/publisher/pelago_adapter.h"
#include "game/publisher/pub_sdk.h"
#include "tests/game/publisher/publisher_fixture.h"
#include "tests/game/publisher/recording_sink.h"
#include "tests/support/test_world.h"

namespace frostpick::Publisher {

namespace {

using engine::LogLevel;
namespace BM = Brantle::Messages;
namespace PM = Pelago::Messages;
using S = std::string;

// Wires up one bus, one hub and both adapters, posts game messages on the bus, and compares what
// reaches the recording sink with the SDK, event name and parameters each message should give. The
// bus and the hub come before the adapters, because an adapter hears its messages through the one
// and sends its events through the other. Tests that need another order of creation use the two
// bare fixtures further down.
class AdaptersTest : public testing::PublisherTest {
 protected:
  void SetUp() override {
    bus = Create("Mediator").AddComponent<Helpers::Mediator>();
    Create("hub").AddComponent<PubSDK>();
    auto& go = Create("Publisher");
    pelago = go.AddComponent<Pelago::PelagoAdapter>();
    brantle = go.AddComponent<Brantle::BrantleAdapter>();
    Step();  // BrantleAdapter subscribes when it starts
    // Waking the hub logs Information messages of its own. Clearing them here lets a test count
    // entries from zero and index them directly.
    log().Clear();
  }
  Helpers::Mediator* bus = nullptr;
  Pelago::PelagoAdapter* pelago = nullptr;
  Brantle::BrantleAdapter* brantle = nullptr;
  // As a member the sink is built before SetUp wakes the hub, so events posted in a test body are
  // recorded at once rather than left waiting for a queue.
  testing::RecordingSink sink;
};

// One row of the catalogue. `post` is given the bus as an argument, so its lambda captures
// nothing, and `what` names the row in a failure message.
struct CatalogueCase {
  const char* what;
  std::function<void(Helpers::Mediator&)> post;
  const char* sdk;
  const char* event;
  AnalyticsParams params;
};

TEST_F(AdaptersTest, EveryMessageBecomesItsEventWithItsParametersInOrder) {
  // Zeros and empty strings are put in on purpose: LevelFinished("", "win", 0, 12, 59, 0, 48) must
  // still give seven parameters, with level_id "", time 0 and fps_perc_1 0 among them. S(...)
  // makes a text value a std::string rather than a pointer to characters.
  const std::vector<CatalogueCase> cases = {
      {"Brantle LevelStart", [](auto& b) { b.Post(BM::LevelStart("3")); }, "firebase", "level_start",
       {{"level_id", S("3")}}},
      {"Brantle LevelFinished, zeros and empties kept",
       [](auto& b) { b.Post(BM::LevelFinished("", "win", 0, 12, 59, 0, 48)); },
       "firebase", "level_finished",
       {{"level_id", S("")}, {"result", S("win")}, {"time", 0}, {"soft_c", 12}, {"fps_avg", 59}, {"fps_perc_1", 0},
        {"fps_perc_5", 48}}},
      {"Unlock", [](auto& b) { b.Post(BM::Unlock("Fridge", "built", 0)); },
       "firebase", "unlock", {{"content_id", S("Fridge")}, {"condition", S("built")}, {"soft_c", 0}}},
      {"Consumable", [](auto& b) { b.Post(BM::Consumable("pickaxe_2", 150)); }, "firebase",
       "consumable", {{"consumable_id", S("pickaxe_2")}, {"soft_c", 150}}},
      {"AdShown", [](auto& b) { b.Post(BM::AdShown("rv", "p", "", "r")); },
       "firebase", "ad_shown",
       {{"ad_type", S("rv")}, {"placement", S("p")}, {"condition", S("")}, {"reward", S("r")}}},
      {"AdWatched",
       [](auto& b) { b.Post(BM::AdWatched("i", "end", "c", "", 5)); },
       "firebase", "ad_watched",
       {{"ad_type", S("i")}, {"placement", S("end")}, {"condition", S("c")}, {"reward", S("")}, {"soft_c", 5}}},
      {"Pelago LevelStart", [](auto& b) { b.Post(PM::LevelStart(2)); }, "appmetrica", "level_start",
       {{"level", 2}}},
      {"Pelago LevelFinish, progress 0 kept",
       [](auto& b) { b.Post(PM::LevelFinish(2, "lose", 31, 0)); }, "appmetrica",
       "level_finish", {{"level", 2}, {"result", S("lose")}, {"time", 31}, {"progress", 0}}},
  };
  for (const CatalogueCase& c : cases) {
    // Without this, index 0 would still be the first row's event, and a size of 1 would not prove
    // that this post sent exactly one.
    sink.events.clear();
    c.post(*bus);
    // An ASSERT, since the lines below read element 0. A failure here ends the whole test, so
    // later rows are not tried.
    ASSERT_EQ(sink.events.size(), 1u) << c.what;
    EXPECT_EQ(sink.events[0].sdk, c.sdk) << c.what;
    EXPECT_EQ(sink.events[0].name, c.event) << c.what;
    EXPECT_EQ(sink.events[0].params, c.params) << c.what;
  }
}

// Both messages are called LevelStart and both events level_start, so only the message type on the
// bus and the `sdk` field of the event tell them apart. The level is a number for Pelago and a
// text for Brantle.
TEST_F(AdaptersTest, TheTwoLevelStartsReachOnlyTheirOwnAdapter) {
  bus->Post(PM::LevelStart(4));
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].sdk, "appmetrica");
  EXPECT_TRUE(log().Contains(LogLevel::Information, "Level start event"));
  EXPECT_FALSE(log().Contains(LogLevel::Information, "level_start"));  // the Firebase facade logs its names
  bus->Post(BM::LevelStart("4"));
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[1].sdk, "firebase");
  EXPECT_EQ(log().Count(LogLevel::Information), 2);  // "Level start event", then "level_start"
  EXPECT_EQ(log().entries()[1].text, "level_start");
}

// `flushes` adds up over the test: 1 after the first Pelago event, 2 after the second, and still 2
// after two Brantle messages.
TEST_F(AdaptersTest, EveryPelagoEventIsFollowedByExactlyOneSendAndBrantleAsksForNone) {
  bus->Post(PM::LevelStart(1));
  EXPECT_EQ(sink.flushes, 1);
  // The facade's own count must agree with what the sink saw.
  EXPECT_EQ(PubSDK::AppsMetrica()->SendRequests(), 1);
  bus->Post(PM::LevelFinish(1));
  EXPECT_EQ(sink.flushes, 2);
  EXPECT_TRUE(log().Contains(LogLevel::Information, "Level finish event"));
  bus->Post(BM::LevelStart("1"));
  bus->Post(BM::Unlock());
  EXPECT_EQ(sink.flushes, 2);
}

TEST_F(AdaptersTest, TutorialIsSentOnlyByCallingLogTutorial) {
  bus->Post(BM::Tutorial(2.5f, "swing"));
  EXPECT_TRUE(sink.events.empty());
  brantle->LogTutorial(2.5f, "swing");
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].name, "tutorial");
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(sink.events[0].params, (AnalyticsParams{{"time", 2.5f}, {"step", S("swing")}}));
}

// These two fixtures add no SetUp, so each test decides what exists and whether a frame has run
// before the first post.
class AdapterSubscriptions : public testing::PublisherTest {};
class AdapterWithoutHub : public testing::PublisherTest {};

TEST_F(AdapterSubscriptions, PelagoHearsPostsMadeWhileOthersStartBrantleOnlyAfterItsOwnStart) {
  testing::RecordingSink sink;
  auto* bus = tw.Create("Mediator").AddComponent<Helpers::Mediator>();
  tw.Create("hub").AddComponent<PubSDK>();
  auto& go = tw.Create("Publisher");
  go.AddComponent<Pelago::PelagoAdapter>();
  go.AddComponent<Brantle::BrantleAdapter>();
  // No Step has run yet, so BrantleAdapter has not started and the second post finds no listener.
  // Pelago's adapter hears the first one already, which leaves a single event.
  bus->Post(PM::LevelStart(1));
  bus->Post(BM::LevelStart("1"));
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].sdk, "appmetrica");
}

TEST_F(AdapterWithoutHub, AnEventBeforeTheHubWokeFailsToThePoster) {
  auto* bus = tw.Create("Mediator").AddComponent<Helpers::Mediator>();
  auto& go = tw.Create("Publisher");
  go.AddComponent<Pelago::PelagoAdapter>();
  go.AddComponent<Brantle::BrantleAdapter>();
  // This frame lets BrantleAdapter subscribe. Without it the Brantle post below would reach nobody
  // and throw nothing.
  tw.Step();
  // With no hub awake there is no facade to send through, and the error comes out of Post itself
  // to the code that posted.
  EXPECT_THROW(bus->Post(PM::LevelStart(1)), Helpers::InvalidOperationError);
  EXPECT_THROW(bus->Post(BM::LevelStart("1")), Helpers::InvalidOperationError);
}

}  // namespace

}  // namespace frostpick::Publisher
