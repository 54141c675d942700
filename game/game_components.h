#pragma once

namespace frostpick {

// Registers every component, record and asset type the game's content can name: the engine's
// (engine::RegisterEngineComponents()) and the game's own, folder by folder. Called once at start-up
// by every program that loads the game's content, before it does; calling it again changes nothing.
void RegisterGameComponents();

}  // namespace frostpick
