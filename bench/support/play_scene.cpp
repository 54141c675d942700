/*
 * Builds a world on a manual clock, so that time advances by what the caller passes to RunFrame.
 * Component types, clips and content are registered before the scene is loaded, and the caller
 * owns the returned world.
 */
#include "bench/support/play_scene.h"

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/internal/world_preferences.h"
#include "game/effects/synthesised_clips.h"
#include "game/game_components.h"

namespace bench {

std::unique_ptr<engine::World> LoadPlayScene() {
  auto world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
  world->Subsystem<engine::WorldPreferences>().Open(":memory:");
  engine::Screen::SetSize(1280, 720);
  frostpick::RegisterGameComponents();
  frostpick::RegisterSynthesisedClips();
  engine::InstallContent(*world);
  world->scenes().LoadScene("Game");
  return world;
}

}  // namespace bench
