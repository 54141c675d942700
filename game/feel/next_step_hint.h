#pragma once
#include <cstdint>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
class GameObject;
class TextMeshLabel;
}  // namespace engine

namespace frostpick {

class OnboardingHint;
class RucksackController;

// After the drag hint, the rest of a newcomer's first minutes, one step at a time at the bottom of the
// screen's top, each leaving once it is done and remembered ("Onboarding.Step"): stand at ice to mine, walk
// over the blocks to pick them up, stand on the site to build; then, once each has opened, sell at the
// market and buy a better pickaxe at the smithy. Hidden while the pause screen is open.
class NextStepHint : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<NextStepHint>&) {}
  static constexpr const char* kStepKey = "Onboarding.Step";
  enum Step : int32_t { kMine, kPickUp, kBuild, kSell, kUpgrade, kDone };

  void Awake() override;
  void Update() override;

  int32_t CurrentStep() const { return step_; }
  engine::GameObject* Panel() const { return panel_.get(); }

 private:
  // Whether the step's moment has come (its building open) and whether it is done.
  bool Ready(int32_t step) const;
  bool Done(int32_t step);
  void Advance();

  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::TextMeshLabel> text_;
  engine::Ref<RucksackController> rucksack_;
  engine::Ref<OnboardingHint> drag_;
  int32_t step_ = kMine;
  int32_t shownStep_ = -1;
  int laidOutWidth_ = -1;
  int32_t ice_ = -1, gold_ = -1, deposited_ = -1;
};

}  // namespace frostpick
