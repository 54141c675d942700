/*
 * Checks when the two kinds of state button act after a click. A plain button asks the manager for
 * its state at once; a masked one waits for its delay, then posts a fade to cover the screen
 * together with the request, and a second fade to uncover it. The fixture notes each fade message
 * with its frame number, and the journal of the base fixture notes the manager's events in the
 * same style. The tests compare both lists as text, so order and timing are checked together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/core/mediator.h"
#include "game/gamestate/buttons/switch_to_state.h"
#include "game/gamestate/buttons/switch_to_state_masked.h"
#include "game/gamestate/message_fade_mask_to.h"
#include "tests/game/gamestate/gamestate_fixture.h"

namespace {

using frostpick::GUI::ButtonCallbacks::SwitchToState;
using frostpick::GUI::ButtonCallbacks::SwitchToStateMasked;
using gamestate_testing::GameStateTest;
using GS = gamestate_testing::GameState;
using Lines = std::vector<std::string>;

constexpr double kFrame = 0.125;  // exact in binary: delays land on whole frames

class SwitchButtonTest : public GameStateTest {
 protected:
  Lines fades;
  void SetUp() override {
    GameStateTest::SetUp();
    Start(GS::MAIN_MENU, {{GS::MAIN_MENU, 0.3f}});
    auto* bus = frostpick::Helpers::Mediator::Find();
    // The fixture only listens on the bus: there is no mask in these tests, just the messages that
    // would drive one.
    bus->Subscribe(frostpick::Helpers::MediatorCallback<frostpick::GUI::Message_FadeMaskTo>(
        [this](const frostpick::GUI::Message_FadeMaskTo& m) {
          // The numbers are cut to fixed lengths to keep the expected text short: 1.000000 becomes
          // "1.0" and 0.300000 becomes "0.30".
          fades.push_back(std::to_string(engine::Time::frameCount()) + " fade(" + std::to_string(m.targetValue).substr(0, 3) +
                          ", " + std::to_string(m.duration).substr(0, 4) + ")");
        }));
  }
  // Uses up one frame, so the first step after a click is frame 2. Fields set after this call
  // still count, since the button reads its delay and duration at the click.
  template <class B>
  B* NewButton(GS target) {
    engine::GameObject& g = Create("Button");
    g.AddComponent<engine::Button>();
    auto* b = g.AddComponent<B>();
    b->targetState = target;
    Step(1, kFrame);  // started: listening
    return b;
  }
  void Click(engine::Component& button) { button.GetComponent<engine::Button>()->onClick.Invoke(); }
  // Lists all fades first and then the journal, so the result is not in time order: frame 8 of the
  // fades stands before frame 6 of the journal.
  Lines Both() {
    Lines all = fades;
    all.insert(all.end(), journal.begin(), journal.end());
    return all;
  }
};

TEST_F(SwitchButtonTest, APlainButtonRequestsItsStateAtTheClick) {
  auto* button = NewButton<SwitchToState>(GS::SHOP);
  Click(*button);
  // Both actions are queued by the click itself, before any frame has run.
  EXPECT_EQ(manager->QueuedActions(), 2u);
  Step(4, kFrame);
  EXPECT_EQ(manager->CurrentState()._(), GS::SHOP);
}

TEST_F(SwitchButtonTest, AMaskedButtonCoversAndRequestsAfterItsDelayThenUncovers) {
  auto* button = NewButton<SwitchToStateMasked>(GS::SHOP);  // frame 1
  button->delay = 0.5f;
  Click(*button);
  Step(10, kFrame);  // frames 2 to 11
  // 0.5 s after the click (four frames of the tween clock): cover and request together; the manager
  // starts leaving in its next step; 0.35 s later the uncover; MAIN_MENU's 0.3 s time-out ends the switch.
  EXPECT_EQ(Both(), (Lines{"5 fade(1.0, 0.30)", "8 fade(0.0, 0.30)", "6 exitStart(MAIN_MENU, MAIN_MENU)",
                           "9 exit(MAIN_MENU, MAIN_MENU)", "9 changed(SHOP, MAIN_MENU)", "9 enter(SHOP, MAIN_MENU)"}));
}

// The switch changes nothing, so the journal stays empty, but the mask must not be left closed.
// The uncover follows the cover by the duration plus 0.05 s: 0.55 s is 4.4 frames, hence frame 7
// after frame 2.
TEST_F(SwitchButtonTest, AMaskedSwitchToTheCurrentStateStillCoversAndUncovers) {
  auto* button = NewButton<SwitchToStateMasked>(GS::MAIN_MENU);
  button->duration = 0.5f;
  Click(*button);
  Step(10, kFrame);
  EXPECT_EQ(Both(), (Lines{"2 fade(1.0, 0.50)", "7 fade(0.0, 0.50)"}));
}

TEST_F(SwitchButtonTest, TheUncoverComesEvenWhenTheButtonIsGoneByThen) {
  auto* button = NewButton<SwitchToStateMasked>(GS::SHOP);
  Click(*button);
  // One frame is enough for the cover to go out. The button is destroyed before the uncover is
  // due, about three frames later.
  Step(1, kFrame);
  engine::Object::Destroy(&button->gameObject());
  Step(6, kFrame);
  ASSERT_EQ(fades.size(), 2u);
  // Drops the frame number up to the first space; only the message matters here.
  EXPECT_EQ(fades[1].substr(fades[1].find(' ')), " fade(0.0, 0.30)");
}

}  // namespace
