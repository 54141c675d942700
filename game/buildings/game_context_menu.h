#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace engine {
class UIButton;
class UIPanel;
}  // namespace engine

namespace frostpick {

// An in-world panel of the widget toolkit that floats over a complete building and offers its actions.
// Needs a UIPanel on its object. It is never deactivated: hidden, it is fully transparent and sits 0.1
// units below its rest height (its world y when created); shown, it is opaque at rest height. Show and
// Hide animate alpha and height over 0.3 s from wherever they stand, so a show during a hide turns
// around smoothly. All of a menu's tweens are tagged "<object name>-contextMenu": two menus on objects
// of the same name stop each other's tweens.
//
// While hidden, the buttons below the menu take no pointer (their UIButton behaviours are switched
// off), so a tap can neither press an action nobody can see nor be swallowed by one.
//
// Subclasses fill their widgets in OnShow / OnHide, which run right after the tweens start.
class GameContextMenu : public engine::MonoBehaviour {
 public:
  static constexpr float kTweenSeconds = 0.3f;
  static constexpr float kHiddenDrop = 0.1f;  // units below rest height when hidden

  // Creation: alpha 0 (at rest height), remembers the rest height, and wires the first
  // CloseContextMenuButton on the object or its active descendants (depth first), if any.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The running world's menus that are enabled and active, in the order they became so: for readers
  // that look at every menu each frame.
  static const std::vector<GameContextMenu*>& Enabled();

  void Show();
  void Hide();
  // Hide(), for the close button.
  void OnCloseButtonPress() { Hide(); }
  // Animates toward `target` (0 hidden, 1 shown): alpha to `target`, world y to the clamped linear
  // map of `target` from [0, 1] onto [rest − 0.1, rest], keeping x and z as they are at each step.
  void TweenTo(float target);

  // Where a part of a menu (a button, say) stands on the screen, in pixels from the bottom-left, z > 0
  // when in front of the camera: a shown menu is a panel on the screen, a hidden one floats in the world.
  static engine::Vector3 ScreenPointOf(const engine::Component& part);

  // The panel on this object (looked up on each use), or nullptr.
  engine::UIPanel* Panel() const;
  // The rest height: the object's world y when the menu was created.
  float OriginalY() const { return originalY_; }
  // The last TweenTo aimed above 0.
  bool IsShown() const { return shown_; }
  // The tag of this menu's tweens: the object's name + "-contextMenu". Valid until the next call.
  const std::string& TweenId() const;

 protected:
  virtual void OnShow() {}
  virtual void OnHide() {}

 private:
  void SetButtonsTakePointer(bool take);

  float originalY_ = 0;
  bool shown_ = false;
  // Kept for their storage: a menu shows and hides at every visit of its building.
  mutable std::string tweenId_;
  std::vector<engine::UIButton*> buttons_;
};

// Marks the close button inside a menu. Needs a UIButton on its object.
class CloseContextMenuButton final : public engine::MonoBehaviour {};

}  // namespace frostpick
