#pragma once
// The game as the program that runs it sees it. app/ reaches the game through this header and
// RegisterGameComponents() (game_components.h) alone, so the game's rooms can change without the
// program noticing. Everything acts on the running world (engine::World::Current()) unless a world is
// given; call it while that world is alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace frostpick {
class ScreenStage;
}

namespace frostpick::Session {

// Once per process, before content loads: the component types scene files name, and the sounds the
// game synthesises.
void RegisterContent();

// After the world's save store is open: the saved progress goes; the player's settings and what a first
// game taught them (the drag hint, the next-step hint's step) stay.
void ResetProgress();

// The player's text size and reduced motion, as saved, for every screen from the first on.
void ApplySavedSettings();

// Esc or back: opens or closes the pause screen of the scene now playing. False when it has none (the
// caller then pauses its own way).
bool TogglePause();
// Whether a pause screen is open, or asking whether to leave the level.
bool PauseScreenOpen();

// Fullscreen: whether the platform has it (the pause screen offers it only then), and what the player
// chose. SettingsRevision() changes whenever the settings are saved, so a window knows to look again.
void SetFullscreenAvailable(bool available);
uint32_t SettingsRevision();
bool FullscreenChosen();
// Stores the player's choice, as the pause screen's switch does (a browser that left fullscreen on its
// own turns the switch off with it).
void ChooseFullscreen(bool on);

// Taking the save to another device, where the platform can (the browser's page): the pause screen
// shows its export and import buttons once both are offered; ExportSave() runs the export as the
// button does.
void OfferSaveTransfer(std::function<void()> exportSave, std::function<void()> importSave);
void ExportSave();

// The developer overlay's game lines (the frame rate, the values the game publishes).
std::string OverlayText();

// What the loaded scenes hold now, for a run's summary. Buildings switched off (not opened up yet)
// count; the fridge is the first one found.
struct SceneFigures {
  int64_t ice = 0;   // in the rucksack
  int64_t gold = 0;  // in the rucksack
  int64_t goldEarned = 0;  // at the market
  int64_t sales = 0;       // at the market
  int64_t pickaxeLevel = 0;
  int64_t fridgeLevel = 0;
  int64_t fridgeStock = 0;
  int64_t fridgeCapacity = 0;
  int64_t buildingsCompleted = 0;
  int64_t buildingsTotal = 0;
};
SceneFigures ReadSceneFigures(engine::World& world);
// Ice paid into the buildings of the active objects so far: with the rucksack, what a save holds of the
// player's ice. Allocates nothing once it has seen the scene's buildings.
int64_t IceInBuildings(engine::World& world);

// Saves made by the save controllers so far.
int64_t SavesMade();
// Levels won so far.
int32_t LevelsWon();
// The current game state's name ("GAME__PLAYING"), "none" without a state manager (a run of one scene).
std::string StateName();

// Ice mined (ResourceMined amounts) and picked up (ResourcePickedUp amounts of ice) on the play scene's
// bus. Watch() before each frame: it notices a new play scene and listens to it. Construct after the
// world and let it go before it.
class IceTally {
 public:
  IceTally();
  ~IceTally();
  IceTally(const IceTally&) = delete;
  IceTally& operator=(const IceTally&) = delete;

  void Watch();
  int64_t Mined() const;
  int64_t PickedUp() const;

 private:
  class Listener;
  std::unique_ptr<Listener> listener_;
};

// When the run reached each of its goals, in game seconds: a construction finished, an upgrade bought
// (pickaxe or fridge), a level won. Watch() once before each frame. A scene that opens or closes is
// looked at again two frames later, once its saved game is in place, so what a save brings back
// (buildings standing, levels bought) counts as the starting point, not as goals. Construct after the
// world and let it go before it.
class GoalWatch {
 public:
  explicit GoalWatch(engine::World& world);
  ~GoalWatch();
  GoalWatch(const GoalWatch&) = delete;
  GoalWatch& operator=(const GoalWatch&) = delete;

  void Watch();
  const std::vector<double>& Times() const;

 private:
  class Scan;
  std::unique_ptr<Scan> scan_;
};

// One screen opened a few frames into the run, the way a player reaches it, to look at it or take a
// picture of it (ScreenStage, game/gamestate/screens): "pause", "fridge", "market", "smithy", "level-select" or
// "welcome-back". Construct once the start-up scene is loaded; let it go before the world.
class ScreenOpener {
 public:
  ScreenOpener(engine::World& world, std::string screen);
  ~ScreenOpener();
  ScreenOpener(const ScreenOpener&) = delete;
  ScreenOpener& operator=(const ScreenOpener&) = delete;

 private:
  std::unique_ptr<ScreenStage> stage_;
};

}  // namespace frostpick::Session
