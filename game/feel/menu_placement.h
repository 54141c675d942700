#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
class Camera;
class Transform;
class UIWidget;
}  // namespace engine

namespace frostpick {

class GameContextMenu;

// Keeps the buildings' menus where a player can use them. While a menu shows (and while it fades out)
// its content is a screen panel at its designed size in reference units: on a wide screen beside its
// building, on an upright one along the bottom of the safe area, centred; either way whole inside the
// safe area, below the HUD's band and off the avatar (to a side with room, else above or below it; on
// a screen too cramped for that, down to 80 % of its size). Hidden, the
// content goes back to its building as designed. The menu's own object is left alone, so its show and
// hide tweens run as they are; only its children are placed.
class MenuPlacement : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<MenuPlacement>& f);

  std::string hudName = "HUD";
  std::string avatarName = "Player";
  float avatarClearance = 60;  // reference units kept around the avatar's middle
  float followRate = 14;       // how quickly a panel follows its building about the screen, per second

  void Update() override;

  // Where the screen leaves room for menus, pixels from the bottom-left: the safe area below the HUD.
  static void FreeArea(const std::string& hudName, engine::Vector2& lo, engine::Vector2& hi);
  // Whether menus are panels along the bottom (an upright screen) rather than beside their buildings.
  static bool BottomPanel();

 private:
  struct Placed {
    engine::Ref<GameContextMenu> menu;
    std::vector<engine::Ref<engine::Transform>> parts;  // the menu's children
    std::vector<engine::Vector3> rest;                   // their local positions as designed
    std::vector<engine::Quaternion> restRotation;
    std::vector<engine::Vector3> restScale;
    bool asPanel = false;                                // on the screen, shown
    bool placed = false;                                 // put in its place since it was shown
    engine::Vector2 panelAt{0.0f};                       // reference units from the screen's centre
    float panelScale = 1;                                // of its designed size
  };
  void Gather();
  void Place(Placed& p, float dt);
  void SwitchMode(Placed& p, bool asPanel);
  void PlaceAsPanel(Placed& p, const engine::Camera& camera, float dt);
  static void PutPanelAt(Placed& p);
  // Where a box of `size` pixels goes (its lower-left corner) before the avatar is looked at.
  engine::Vector2 Want(const engine::Camera& camera, const Placed& p, engine::Vector2 size, engine::Vector2 areaLo,
                       engine::Vector2 areaHi) const;
  // Moves `want` off the avatar's screen point; false when no move inside the room clears it.
  bool OffAvatar(engine::Vector3 avatar, engine::Vector2 size, engine::Vector2 areaLo, engine::Vector2 areaHi,
                 engine::Vector2& want) const;

  std::vector<Placed> placed_;
  std::vector<GameContextMenu*> found_;
  std::vector<engine::UIWidget*> widgets_;
  int framesToGather_ = 0;
};

}  // namespace frostpick
