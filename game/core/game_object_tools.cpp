/*
 * Searches depth first, testing an object before its children, and the first match ends the search
 * across all loaded scenes.
 */
#include "game/core/game_object_tools.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace frostpick::GameObjectTools {
namespace {

engine::GameObject* FindActiveIn(engine::GameObject& g, const std::regex& regex) {
  // An inactive object makes its whole subtree inactive in the hierarchy, so its children need no
  // visit.
  if (!g.activeInHierarchy()) return nullptr;
  if (std::regex_search(g.name(), regex)) return &g;
  for (const auto& child : g.children())
    if (engine::GameObject* found = FindActiveIn(*child, regex)) return found;
  return nullptr;
}

}  // namespace

engine::GameObject* FindByRegex(const std::regex& regex) {
  for (engine::Scene* scene : engine::World::Current().scenes().loadedScenes())
    for (const auto& root : scene->roots())
      if (engine::GameObject* found = FindActiveIn(*root, regex)) return found;
  return nullptr;
}

}  // namespace frostpick::GameObjectTools
