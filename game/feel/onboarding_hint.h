#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
class Canvas;
class GameObject;
class TextMeshLabel;
}  // namespace engine

namespace frostpick {

class BuildingTrigger;
class GameContextMenu;
class InputController;

// Teaches a first-time player the two things the game never says:
// - until the avatar is first steered, a drag hint (a fingertip sliding along a track over "Drag
//   anywhere to walk") near the bottom of the screen; once steered, the store remembers it
//   ("Onboarding.DragLearned") and later runs never show it again;
// - after `idleSeconds` of real time without a press, a pin over the next goal (NextGoalSite: the
//   cheapest unfinished site) saying what it is for, bobbing (standing still with reduced motion); the
//   next press hides it.
// Both stay hidden while the pause screen or a building's menu is open. The canvas is built when the
// component is created.
class OnboardingHint : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<OnboardingHint>& f);
  static constexpr const char* kDragLearnedKey = "Onboarding.DragLearned";

  float idleSeconds = 4.0f;
  float pinHeight = 4.4f;  // world units over the site where the pin points: above its sign

  void Awake() override;
  void Update() override;

  engine::GameObject* DragHint() const { return dragHint_.get(); }
  engine::GameObject* GoalPin() const { return pin_.get(); }
  bool DragLearned() const { return dragLearned_; }

 private:
  void Build();
  void UpdateDragHint(double now);
  void UpdatePin(double now);

  engine::Ref<InputController> input_;
  engine::Ref<BuildingTrigger> pinnedSite_;  // the site the pin's text names
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::GameObject> dragHint_;
  engine::Ref<engine::GameObject> finger_;
  engine::Ref<engine::GameObject> pin_;
  engine::Ref<engine::TextMeshLabel> pinText_;
  bool dragLearned_ = false;
  double lastPress_ = 0;
  bool reducedMotion_ = false;
  bool menuShown_ = false;
  uint32_t settingsRevision_ = ~0u;
};

}  // namespace frostpick
