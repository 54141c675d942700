#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/mono_behaviour.h"
#include "engine/data/data_asset.h"
#include "engine/data/reflection.h"
#include "game/gamestate/levels/level.h"
#include "game/core/execution_order.h"

namespace frostpick {

// Picks a level out of `levels` by index, optionally wrapping around, and writes the index picked to
// the preferences store under kLastLoadedLevelIndexKey. The level picked last is the current level:
// the one the level flow plays and the menu shows.
//
// With `startAtLastLoadedLevel` the stored index (when there is one) replaces `levelIndexToLoad` at
// start, so the game goes on with the level it picked last time.
//
// Its start step runs before the default order (its execution order in game/core/execution_order.h), so components of the same
// scene starting later find the current level picked.
class LevelManager final : public engine::MonoBehaviour {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kLevelManager;
  static constexpr std::string_view kLastLoadedLevelIndexKey = "last-loaded-level-index";
  static void Reflect(engine::Fields<LevelManager>& f);

  bool loadLevelOnStart = false;  // pick levelIndexToLoad (wrapping) at start
  int32_t levelIndexToLoad = 0;
  engine::Asset<LevelCollection> levels;
  bool startAtLastLoadedLevel = false;

  // Level i. Inside [0, n) it is taken as it is; outside, without `wrap` it throws std::out_of_range
  // "No level with index {i}", with `wrap` it is taken modulo n into [0, n) (-1 gives n - 1). The
  // index taken is written to the store and becomes the current level. Throws std::logic_error naming
  // the collection when there is none or it is empty. A throw changes nothing.
  engine::Asset<Level> Load(int32_t i, bool wrap = false);
  // Returns `level` and does nothing else.
  engine::Asset<Level> Load(engine::Asset<Level> level) { return level; }

  // The level picked last by this manager, and its index; empty and -1 before the first pick.
  const engine::Asset<Level>& Current() const { return current_; }
  int32_t CurrentIndex() const { return currentIndex_; }

  void Start() override;

 private:
  engine::Asset<Level> current_;
  int32_t currentIndex_ = -1;
};

}  // namespace frostpick
