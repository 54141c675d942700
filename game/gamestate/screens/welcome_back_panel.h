#pragma once
#include <cstdint>
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"

namespace engine {
class Button;
class GameObject;
class TextMeshLabel;
}  // namespace engine
namespace frostpick {

class FridgeBuilding;

// The welcome back after time away: when the saved game brings the fridge on its object (a complete
// one) a credit for at least `minimumAwaySeconds` away, a panel at the top of the screen says how long
// the player was away and what the fridge made meanwhile (the credit it already got, capped by its
// capacity). Tapping COLLECT closes it and, for `leadSeconds`, turns the camera toward the fridge's
// front, where stepping in hands the stock over as always: the panel only shows it.
class WelcomeBackPanel final : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<WelcomeBackPanel>& f);

  int32_t minimumAwaySeconds = 60;
  float leadSeconds = 4;

  // "2 h 5 min", "12 min", "45 s".
  static std::string AwayText(int64_t seconds);

  bool Showing() const;
  // Shows the panel for `credit` blocks made over `seconds` away (the check at the start calls it; a
  // picture of the screen does too).
  void ShowAway(int32_t credit, int64_t seconds);
  engine::Button* CollectButton() const { return collect_.get(); }
  void Collect();

  void Start() override;
  void LateUpdate() override;

 private:

  engine::Ref<FridgeBuilding> fridge_;
  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::Button> collect_;
  bool checked_ = false;
  double leadUntil_ = -1;
};

}  // namespace frostpick
