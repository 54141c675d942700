#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
class Transform;
class UIWidget;
}  // namespace engine

namespace frostpick {

class GameContextMenu;

// Keeps the buildings' menus where a player can use them: while a menu shows, its content slides (in
// its own plane, so it still floats beside its building) until it lies whole inside the screen's safe
// area, below the HUD's band, and off the avatar. The menu's own object is left alone, so its show and
// hide tweens run as they are; only its children move, and they go back as the menu hides.
class MenuPlacement : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<MenuPlacement>& f);

  std::string hudName = "HUD";
  std::string avatarName = "Player";
  float avatarClearance = 60;  // reference units kept around the avatar's middle
  float followRate = 14;       // how quickly the content slides to its place, per second

  void Update() override;

  // Where the screen leaves room for menus, pixels from the bottom-left: the safe area below the HUD.
  static void FreeArea(const std::string& hudName, engine::Vector2& lo, engine::Vector2& hi);

 private:
  struct Placed {
    engine::Ref<GameContextMenu> menu;
    std::vector<engine::Ref<engine::Transform>> parts;  // the menu's children
    std::vector<engine::Vector3> rest;                   // their local positions as designed
    engine::Vector2 offset{0.0f};                        // menu-local units the content is moved by
    engine::Vector2 applied{0.0f};                       // the offset the parts were last put at
  };
  void Gather();
  void Place(Placed& p, float dt);

  std::vector<Placed> placed_;
  std::vector<GameContextMenu*> found_;
  std::vector<engine::UIWidget*> widgets_;
  int framesToGather_ = 0;
};

}  // namespace frostpick
