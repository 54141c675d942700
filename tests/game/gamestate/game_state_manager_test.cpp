/*
 * Checks the state manager's queue: which requests are taken, in which frame each part of a switch
 * runs, and what is left after a failure. A switch goes through exit start, the left state's hide
 * time-out, exit, change of state and entry, driven by the manager's per-frame step. Tests make
 * requests between frames, step with a fixed real frame time and compare the journal, whose lines
 * carry the frame number. The order of these parts decides which state remains when a handler
 * throws.
 */
#include "game/gamestate/game_state_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/game/gamestate/gamestate_fixture.h"

namespace {

using gamestate_testing::GameState;
using gamestate_testing::GameStateConfig;
using gamestate_testing::GameStateManager;
using gamestate_testing::GameStateTest;
using GS = GameState;
using Lines = std::vector<std::string>;

// With the 0.05 s time-out, an exit started in frame 1 has waited 0.02 s in frame 2, 0.04 s in
// frame 3 and 0.06 s in frame 4, where it goes on.
constexpr double kFrame = 0.02;  // seconds of real time per test frame

// A manager in MAIN_MENU (hide time-out 0.05 s: the exit resumes three frames after it starts) with
// requests made between frames, and what it announces.
struct QueueCase {
  // More than a label: a name containing "without a record" makes the test drop the time-out
  // records, so rewording it can change the case.
  const char* name;
  // May be shorter than the number of frames; the remaining frames run without requests. An empty
  // inner list skips a frame, as in the case whose switch starts in frame 3.
  std::vector<std::vector<GS>> requestsBeforeFrame;  // [i]: requests made just before frame i + 1
  int frames;
  // Journal lines as the fixture writes them, led by the frame number. An empty list means that
  // nothing at all may be announced.
  Lines expected;
  GS finalState;
};

class ManagerQueueTest : public GameStateTest {};

// Each case runs past its last expected line, so a dropped request that came back later would show
// as an extra line. At the end the manager must be idle with an empty queue.
TEST_F(ManagerQueueTest, RunsEachSwitchAsExitThenEnterFromItsPerFrameStep) {
  const std::vector<QueueCase> cases = {
      {"one switch waits the left state's time-out, then changes the state and enters",
       {{GS::GAME__PLAYING}},
       6,
       {"1 exitStart(MAIN_MENU, MAIN_MENU)", "4 exit(MAIN_MENU, MAIN_MENU)", "4 changed(GAME__PLAYING, MAIN_MENU)",
        "4 enter(GAME__PLAYING, MAIN_MENU)"},
       GS::GAME__PLAYING},
      {"a state without a record switches within one step",
       {{}, {}, {GS::GAME__PLAYING}},
       5,
       {"3 exitStart(MAIN_MENU, MAIN_MENU)", "3 exit(MAIN_MENU, MAIN_MENU)", "3 changed(GAME__PLAYING, MAIN_MENU)",
        "3 enter(GAME__PLAYING, MAIN_MENU)"},
       GS::GAME__PLAYING},
      {"of two requests in one frame the first is carried out and MAIN_MENU is never entered again",
       {{GS::GAME__PLAYING, GS::SHOP}},
       8,
       {"1 exitStart(MAIN_MENU, MAIN_MENU)", "4 exit(MAIN_MENU, MAIN_MENU)", "4 changed(GAME__PLAYING, MAIN_MENU)",
        "4 enter(GAME__PLAYING, MAIN_MENU)"},
       GS::GAME__PLAYING},
      {"a request for the current state queues nothing",
       {{GS::MAIN_MENU}},
       3,
       {},
       GS::MAIN_MENU},
      {"a request during the hide time-out is dropped for good",
       {{GS::GAME__PLAYING}, {GS::SHOP}, {GS::LEVEL_SELECT}},
       8,
       {"1 exitStart(MAIN_MENU, MAIN_MENU)", "4 exit(MAIN_MENU, MAIN_MENU)", "4 changed(GAME__PLAYING, MAIN_MENU)",
        "4 enter(GAME__PLAYING, MAIN_MENU)"},
       GS::GAME__PLAYING},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A world per case, so frame numbers start at 1 again and no manager of an earlier case is
    // still registered.
    engine::testing::TestWorld tw;
    tw.Create("Mediator").AddComponent<frostpick::Helpers::Mediator>();
    engine::GameObject& holder = tw.Create("GameStateManager");
    // Built inactive so that the initial state and the records are in place when the manager
    // wakes.
    holder.SetActive(false);
    auto* m = holder.AddComponent<GameStateManager>();
    m->initialState = GS::MAIN_MENU;
    m->stateConfigs = {{GS::MAIN_MENU, 0.05f}, {GS::SHOP, 0.5f}};
    if (std::string(c.name).find("without a record") != std::string::npos) m->stateConfigs.clear();
    holder.SetActive(true);
    // The journal belongs to the fixture and is shared by the cases.
    journal.clear();
    Listen(*m);
    for (int frame = 0; frame < c.frames; ++frame) {
      if (frame < static_cast<int>(c.requestsBeforeFrame.size()))
        for (GS s : c.requestsBeforeFrame[static_cast<size_t>(frame)]) m->SwitchToState(s);
      tw.Step(1, kFrame);
    }
    EXPECT_EQ(TakeJournal(), c.expected);
    EXPECT_EQ(m->CurrentState()._(), c.finalState);
    EXPECT_FALSE(m->IsActionRunning());
    EXPECT_EQ(m->QueuedActions(), 0u);
  }
}

// The time-out is cut to whole milliseconds: 0.0604 s becomes 0.060 s. After the frame that starts
// the exit, 0.02 + 0.02 + 0.0200001 = 0.0600001 s have passed, which is enough for 0.060 but would
// fall short of 0.0604.
TEST_F(ManagerQueueTest, TheHideTimeOutIsRealTimeInWholeMilliseconds) {
  Start(GS::MAIN_MENU, {{GS::MAIN_MENU, 0.0604f}});
  engine::Time::SetTimeScale(0);  // game time stands still; the wait doesn't
  manager->SwitchToState(GS::GAME__PLAYING);
  Step(1, kFrame);
  Step(2, kFrame);
  EXPECT_EQ(manager->CurrentState()._(), GS::MAIN_MENU);  // 0.04 s of the 0.060 s
  Step(1, 0.0200001);
  EXPECT_EQ(manager->CurrentState()._(), GS::GAME__PLAYING);  // 0.0600001 >= 0.060
  // The time scale is set through a static call, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1);
}

// Both requests come while a switch is running, one at its beginning and one at its end, and
// neither is kept for later. If they were, the entry handler would set off a new switch from each
// entry. Without a time-out the switch fits into frame 1, and the two further frames show that
// nothing follows.
TEST_F(ManagerQueueTest, RequestsFromInsideAnAnnouncementAreDropped) {
  Start(GS::MAIN_MENU);
  manager->onEnter.Add([this](GameState, GameState) { manager->SwitchToState(GS::SHOP); });
  manager->onExitStart.Add([this](GameState, GameState) { manager->SwitchToState(GS::LEVEL_SELECT); });
  manager->SwitchToState(GS::GAME__PLAYING);
  Step(3, kFrame);
  EXPECT_EQ(manager->CurrentState()._(), GS::GAME__PLAYING);
  EXPECT_EQ(TakeJournal(), (Lines{"1 exitStart(MAIN_MENU, MAIN_MENU)", "1 exit(MAIN_MENU, MAIN_MENU)",
                                  "1 changed(GAME__PLAYING, MAIN_MENU)", "1 enter(GAME__PLAYING, MAIN_MENU)"}));
}

// The forced state wins over the manager's own initial state and is used up by the next manager
// that wakes, even one that turns out to be surplus. That keeps it from leaking into a later
// manager: the third one starts in its own LEVEL_SELECT.
TEST_F(ManagerQueueTest, TheInitialStateIsNeverAnnouncedAndTheForcedOneIsUsedOnce) {
  GameStateManager::forceNextInitialState = GS::GAME__PLAYING;
  GameStateManager* first = NewManager(GS::MAIN_MENU);
  Listen(*first);
  EXPECT_EQ(first->CurrentState()._(), GS::GAME__PLAYING);
  EXPECT_FALSE(GameStateManager::forceNextInitialState.HasValue());
  EXPECT_EQ(GameStateManager::Instance(), first);
  Step(3, kFrame);
  EXPECT_TRUE(TakeJournal().empty());

  // A second manager while the first is alive: consumes the forced state, then removes its own object.
  GameStateManager::forceNextInitialState = GS::SHOP;
  // Held by a Ref because the object removes itself; the Ref then tests false, where a plain
  // pointer would be left dangling.
  engine::Ref<GameStateManager> second(NewManager(GS::LEVEL_SELECT, {}, "Second"));
  EXPECT_FALSE(GameStateManager::forceNextInitialState.HasValue());
  EXPECT_EQ(GameStateManager::Instance(), first);
  Step(1, kFrame);
  EXPECT_FALSE(second);

  // Once the first is gone, the next one registers, in its own initial state.
  engine::Object::Destroy(&first->gameObject());
  Step(1, kFrame);
  EXPECT_EQ(GameStateManager::Instance(), nullptr);
  GameStateManager* third = NewManager(GS::LEVEL_SELECT, {}, "Third");
  EXPECT_EQ(GameStateManager::Instance(), third);
  EXPECT_EQ(third->CurrentState()._(), GS::LEVEL_SELECT);
}

// The state changes before the entry is announced, so a failure in an entry handler leaves the new
// state current. The queue is emptied along with the failed switch, and the next request works as
// usual.
TEST_F(ManagerQueueTest, AFailingHandlerStopsItsSwitchReportsBothStatesAndLeavesTheManagerUsable) {
  Start(GS::MAIN_MENU);
  bool fail = true;
  manager->onEnter.Add([&](GameState a, GameState) {
    // Tied to GAME__PLAYING as well as to the flag, so the failure belongs to the first switch
    // alone.
    if (fail && a == GS::GAME__PLAYING) throw std::runtime_error("boom");
  });
  manager->SwitchToState(GS::GAME__PLAYING);
  manager->SwitchToState(GS::SHOP);  // queued behind: dropped with the failed switch
  Step(2, kFrame);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                             "Game state switch from MAIN_MENU to GAME__PLAYING failed: boom; the rest of the switch is dropped"))
      << (log().entries().empty() ? "" : log().entries().back().text);
  // One error for the failed switch; dropping the queued request for SHOP adds none.
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
  EXPECT_FALSE(manager->IsActionRunning());
  EXPECT_EQ(manager->QueuedActions(), 0u);
  EXPECT_EQ(manager->CurrentState()._(), GS::GAME__PLAYING);

  fail = false;
  manager->SwitchToState(GS::SHOP);
  Step(1, kFrame);
  EXPECT_EQ(manager->CurrentState()._(), GS::SHOP);
}

// The exit comes before the change of state, so after this failure MAIN_MENU stays current. The
// exit announcement itself carries MAIN_MENU twice, so the message has to take its target, SHOP,
// from the switch.
TEST_F(ManagerQueueTest, AFailureDuringTheExitNamesTheSwitchTheExitBelongsTo) {
  Start(GS::MAIN_MENU, {{GS::MAIN_MENU, 0.05f}});
  manager->onExit.Add([](GameState, GameState) { throw std::runtime_error("no way out"); });
  manager->SwitchToState(GS::SHOP);
  Step(5, kFrame);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                             "Game state switch from MAIN_MENU to SHOP failed: no way out; the rest of the switch is dropped"));
  EXPECT_EQ(manager->CurrentState()._(), GS::MAIN_MENU);
  EXPECT_FALSE(manager->IsActionRunning());
}

// Five inactive frames are 0.10 s, twice the time-out, yet the exit doesn't go on. After
// reactivation one 0.02 s frame completes the switch, so the time spent inactive counts towards
// the wait.
TEST_F(ManagerQueueTest, ASwitchPausesWhileTheManagersObjectIsInactive) {
  Start(GS::MAIN_MENU, {{GS::MAIN_MENU, 0.05f}});
  manager->SwitchToState(GS::SHOP);
  Step(1, kFrame);
  manager->gameObject().SetActive(false);
  Step(5, kFrame);
  EXPECT_EQ(manager->CurrentState()._(), GS::MAIN_MENU);
  EXPECT_TRUE(manager->IsActionRunning());
  manager->gameObject().SetActive(true);
  Step(1, kFrame);
  EXPECT_EQ(manager->CurrentState()._(), GS::SHOP);
  EXPECT_FALSE(manager->IsActionRunning());
}

}  // namespace
