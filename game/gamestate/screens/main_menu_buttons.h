#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace frostpick {

class LevelManager;

// The main menu's two ways on: PLAY picks the next level to play (the first never won; in the endless
// rounds, the first won the fewest times) and asks for GAME__PLAYING; LEVELS asks for LEVEL_SELECT.
// Both cover the screen first (the mask on "FullscreenMaskRoot", 0.5 s). The buttons stand on a canvas
// of their own, scaled by the screen's shorter side, in the lower half of the screen.
class MainMenuButtons final : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<MainMenuButtons>&) {}

  engine::Button* PlayButton() const { return play_.get(); }
  engine::Button* LevelsButton() const { return levels_.get(); }

  void Awake() override;
  void OnEnable() override { leaving_ = false; }

  void Play();
  void ToLevelSelect();

 private:
  engine::Ref<LevelManager> manager_;
  engine::Ref<engine::Button> play_, levels_;
  bool leaving_ = false;
};

}  // namespace frostpick
