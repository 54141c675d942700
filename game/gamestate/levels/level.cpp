/*
 * Lists the reflected fields of levels and their collection, and guards indexed access to its
 * entries.
 */
#include "game/gamestate/levels/level.h"

#include <stdexcept>

namespace frostpick {

void Level::Reflect(engine::Fields<Level>& f) {
  f.Field("scene", &Level::scene).Field("displayName", &Level::displayName).Field("goal", &Level::goal);
}

void LevelCollection::Reflect(engine::Fields<LevelCollection>& f) { f.Field("levels", &LevelCollection::levels); }

const engine::Asset<Level>& LevelCollection::operator[](int32_t i) const {
  if (i < 0 || i >= Length())
    throw std::out_of_range("Level collection '" + name() + "' has no entry " + std::to_string(i));
  // The check above has ruled out negative values, so the cast cannot wrap.
  return levels[static_cast<size_t>(i)];
}

}  // namespace frostpick

