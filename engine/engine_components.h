#pragma once

namespace engine {

// Registers the component, record and asset types of every engine module (each module's
// Register...Components(), in the order the modules build on each other), so content files and saves
// can name them. A program calls it, or the game's RegisterGameComponents(), once before loading
// content; calling it again changes nothing.
void RegisterEngineComponents();

}  // namespace engine
