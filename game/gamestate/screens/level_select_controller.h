#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class TextMeshLabel;
}  // namespace engine
namespace frostpick {

class LevelManager;

// The level-select screen (LEVEL_SELECT): one card per level of the level manager's collection, with
// its records from the level-progress store (best play time, the most ice mined in a win, times won),
// locked until the level before it has been won; the next level to play is marked. Tapping an open
// card picks that level (a won one starts again from fresh sites, LevelFlowController::Pick), covers
// the screen and asks for GAME__PLAYING; the back button asks for MAIN_MENU.
//
// Once every level has been won, for the first time and again after each full round, a closing card
// says so over the cards; a tap on it closes it and the level select stays open, the levels now
// dearer. The cards are laid out for the screen's shape (two columns when it is tall, four when wide)
// on a canvas scaled by the screen's shorter side, and again whenever the screen changes size.
//
// Each time it becomes enabled it uncovers the screen (the mask on "FullscreenMaskRoot").
class LevelSelectController final : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<LevelSelectController>&) {}

  struct Card {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextMeshLabel> title, records, status;
    bool unlocked = false;
  };

  // For tests and the built-in player.
  const std::vector<Card>& Cards() const { return cards_; }
  int32_t NextLevel() const { return next_; }
  engine::Button* BackButton() const { return back_.get(); }
  // The closing card's button while it shows, else nullptr.
  engine::Button* ClosingCardButton() const;
  // What a level's card says about its records: "Best 3:12 · Ice 1230 · Won 2×" (or "Not won yet").
  static std::string RecordsText(int32_t level);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Choose(int32_t level);
  void CloseClosingCard();

 private:
  void Build();
  void Refresh();
  void Layout();

  engine::Ref<LevelManager> manager_;
  engine::Ref<engine::GameObject> canvas_, closing_;
  engine::Ref<engine::Button> back_, closingButton_;
  std::vector<Card> cards_;
  int32_t next_ = 0;
  engine::Vector2 laidOutFor_{0.0f};
  bool choosing_ = false;
};

}  // namespace frostpick
