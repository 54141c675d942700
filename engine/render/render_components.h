#pragma once

namespace engine {

// Gives the registry (engine/data/reflection.h) every component, record and asset type of engine/render, so
// content files and saves can name them. Called once at start-up, before any content loads; calling it
// again changes nothing.
void RegisterRenderComponents();

}  // namespace engine
