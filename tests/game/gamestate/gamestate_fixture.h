/*
 * Gives state tests a world in which a manager can be set up with chosen settings and its
 * announcements read back as text. Start makes the manager and attaches the journal, the test then
 * requests switches and steps frames, and TakeJournal hands over what was written. Tests that need
 * several managers use NewManager and Listen themselves.
 */
#pragma once
// A world with a bus and a state manager, and a journal of everything the manager announces.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/mediator.h"
#include "game/gamestate/game_state_manager.h"
#include "tests/support/test_world.h"

namespace frostpick::GameStateManagement {
// gtest prints states by name.
inline void PrintTo(GameState state, std::ostream* os) { *os << GameStateName(state); }
}  // namespace frostpick::GameStateManagement

namespace gamestate_testing {

using frostpick::GameStateManagement::GameState;
using frostpick::GameStateManagement::GameStateConfig;
using frostpick::GameStateManagement::GameStateManager;
using frostpick::GameStateManagement::GameStateName;

// For example "4 enter(GAME__PLAYING, MAIN_MENU)": the frame in which the handler ran, the event,
// then its two states as passed.
inline std::string Line(const char* what, GameState a, GameState b) {
  return std::to_string(engine::Time::frameCount()) + " " + what + "(" + GameStateName(a) + ", " + GameStateName(b) + ")";
}

class GameStateTest : public engine::testing::WorldTest {
 protected:
  // Set by Start alone; it stays null in tests that call NewManager directly.
  GameStateManager* manager = nullptr;
  std::vector<std::string> journal;

  // The forced state is static and would carry over from one test to the next, so it is cleared
  // before and after each.
  void SetUp() override {
    GameStateManager::forceNextInitialState.Reset();
    Create("Mediator").AddComponent<frostpick::Helpers::Mediator>();
  }
  void TearDown() override { GameStateManager::forceNextInitialState.Reset(); }

  // A manager set up (woken) with these settings.
  GameStateManager* NewManager(GameState initial, std::vector<GameStateConfig> configs = {},
                               const std::string& name = "GameStateManager") {
    engine::GameObject& holder = Create(name);
    // Waking reads the settings, so they must be filled in first.
    holder.SetActive(false);
    auto* m = holder.AddComponent<GameStateManager>();
    m->initialState = initial;
    m->stateConfigs = std::move(configs);
    holder.SetActive(true);
    return m;
  }
  // The handlers hold this fixture's address, and each call adds another set: listening twice to
  // one manager would double every line.
  void Listen(GameStateManager& m) {
    m.onExitStart.Add([this](GameState a, GameState b) { journal.push_back(Line("exitStart", a, b)); });
    m.onExit.Add([this](GameState a, GameState b) { journal.push_back(Line("exit", a, b)); });
    m.onEnter.Add([this](GameState a, GameState b) { journal.push_back(Line("enter", a, b)); });
    m.CurrentState().changed.Add(
        [this](const GameState& a, const GameState& b) { journal.push_back(Line("changed", a, b)); });
  }
  // Listening begins after the manager has woken, so the journal covers what happens from then on.
  void Start(GameState initial, std::vector<GameStateConfig> configs = {}) {
    manager = NewManager(initial, std::move(configs));
    Listen(*manager);
  }
  // Leaves the journal empty, so a second call returns just what came in between.
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
};

}  // namespace gamestate_testing
