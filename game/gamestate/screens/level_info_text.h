#pragma once
#include <cstdint>
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/core/display_text.h"

namespace frostpick {

class LevelManager;

// The texts the menu and the end screen show about levels, for label binders (IHasDisplayTextN):
//   0  the current level's display name        1  "LEVEL 2" (its number, from 1)
//   2  the level ended last: its display name   3  its "ice_mined" value
//   4  its "gold_earned" value                  5  its "play_time" value as m:ss
// The level manager is the first in the open scenes, found at start. Without one (or before it has
// picked) the texts about the current level are empty; the figures read 0 for a level without values.
class LevelInfoText final : public engine::MonoBehaviour, public IHasDisplayTextN {
 public:
  static void Reflect(engine::Fields<LevelInfoText>&) {}

  std::string GetDisplayText(int32_t index) const override;
  void WriteDisplayTextN(int32_t index, std::string& out) const override;

  void Start() override;

 private:
  engine::Ref<LevelManager> manager_;
};

}  // namespace frostpick
