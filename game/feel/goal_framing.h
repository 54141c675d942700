#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick {

class PlayAreaFraming;

// Tells the play camera's framing (PlayAreaFraming) where the player should head next, every frame:
// the next goal site (NextGoalPosition), or nothing once every open site is built; and the roofs of
// the buildings that stand (`builtHeight` over their foot), to keep in view where that can be had.
class GoalFraming : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<GoalFraming>& f);
  float builtHeight = 3.8f;
  void Update() override;

 private:
  engine::Ref<PlayAreaFraming> framing_;
};

}  // namespace frostpick
