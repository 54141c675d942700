#pragma once
#include <string>

#include "app/command_line.h"

namespace engine {
class World;
}

namespace frostpick {

// The scene a run starts in when --scene is not given.
inline constexpr const char* kStartScene = "Entry";

// Readies `world` for the game, the same for the window and headless runs: content from
// $FROSTPICK_CONTENT_DIR or else the content/ folder this program was built with; the synthesised
// sounds; scenes by name from content; the saved game under --data-dir (emptied first with
// --reset-progress, committed at once so a crash cannot bring the old save back).
void PrepareGame(engine::World& world, const Options& options);

// --scene, else kStartScene.
std::string StartSceneName(const Options& options);

}  // namespace frostpick
