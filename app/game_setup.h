#pragma once
#include <cstdint>
#include <string>

#include "app/command_line.h"

namespace engine {
class World;
}

namespace frostpick {

// The scene a run starts in when --scene is not given.
inline constexpr const char* kStartScene = "Entry";

// The seed of the game's random draws for a run: --seed; else with --fixed-dt the engine's default
// seed, so that a fixed-frame run repeats exactly; else a fresh one from entropy, so every start of a
// person's game plays out differently. Decide it once per process: the headless run that stands in
// for a missing window must play the same game.
uint32_t ChooseSeed(const Options& options);

// Readies `world` for the game, the same for the window and headless runs: the random generator
// seeded with ChooseSeed; the wall clock following the simulated real time with --fixed-dt and moved
// by --clock-offset; content from $FROSTPICK_CONTENT_DIR or else the content/ folder this program
// was built with; the synthesised sounds; scenes by name from content; the saved game under
// --data-dir (emptied first with --reset-progress, committed at once so a crash cannot bring the old
// save back); the analytics queue beside it (AnalyticsSession), installed for the publisher's facades.
// Returns the seed, for the run's summary.
uint32_t PrepareGame(engine::World& world, const Options& options);

// --scene, else kStartScene.
std::string StartSceneName(const Options& options);

}  // namespace frostpick
