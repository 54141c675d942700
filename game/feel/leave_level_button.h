#pragma once
#include "engine/core/mono_behaviour.h"

namespace engine {
template <class T>
class Fields;
}  // namespace engine

namespace frostpick {

// The HUD's MENU button: a click asks whether to leave the level (PauseMenu::AskToLeave) rather than
// leave at once. Without a pause menu in the scene it switches to the main menu straight away.
// Needs a Button on the same object.
class LeaveLevelButton : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<LeaveLevelButton>&) {}
  void Start() override;

 private:
  void OnClick();
};

}  // namespace frostpick
