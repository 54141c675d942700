/*
 * Turns a requested index into the current level and stores it in the preferences, from which
 * Start can take it up again.
 */
#include "game/gamestate/levels/level_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"

namespace frostpick {

void LevelManager::Reflect(engine::Fields<LevelManager>& f) {
  f.Field("loadLevelOnStart", &LevelManager::loadLevelOnStart)
      .Field("levelIndexToLoad", &LevelManager::levelIndexToLoad)
      .Field("levels", &LevelManager::levels)
      .Field("startAtLastLoadedLevel", &LevelManager::startAtLastLoadedLevel);
}

engine::Asset<Level> LevelManager::Load(int32_t i, bool wrap) {
  if (!levels)
    throw std::logic_error("LevelManager on '" + gameObject().name() + "' has no level collection");
  const int32_t n = levels->Length();
  // In C++ the remainder keeps the sign, hence the added n: with 3 levels, -1 gives (-1 + 3) % 3 =
  // 2, and 7 gives 1.
  if (i < 0 || i >= n) {
    if (!wrap) throw std::out_of_range("No level with index " + std::to_string(i));
    // With no entry there is nothing to wrap onto.
    if (n == 0) throw std::logic_error("Level collection '" + levels->name() + "' has no levels to wrap onto");
    // In 64 bits: i % n + n can pass the 32-bit limit for a huge collection.
    const int64_t wrapped = (static_cast<int64_t>(i) % n + n) % n;
    i = static_cast<int32_t>(wrapped);
  }
  // The checks that throw lie above, so a refused index leaves both the store and the current
  // level alone.
  engine::PlayerPrefs::SetInt(kLastLoadedLevelIndexKey, i);
  current_ = (*levels)[i];
  currentIndex_ = i;
  return current_;
}

void LevelManager::Start() {
  if (startAtLastLoadedLevel && engine::PlayerPrefs::HasKey(kLastLoadedLevelIndexKey))
    levelIndexToLoad = engine::PlayerPrefs::GetInt(kLastLoadedLevelIndexKey, levelIndexToLoad);
  // Wrapping lets a stored index beyond the end of the collection still pick a level.
  if (loadLevelOnStart) (void)Load(levelIndexToLoad, true);
}

}  // namespace frostpick

