#pragma once
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/scene_lookup.h"

namespace engine {
template <class T>
class Fields;
class GameObject;
}  // namespace engine

namespace frostpick {

// Lays out whatever the HUD canvas (the object named `hudName`) holds, so every screen shape reads
// alike: the panels anchored to the top-left corner are stacked down from that corner, `margin` canvas
// units in from both edges (clear of a phone's rounded corners and notch strip) and `gap` apart, and
// in each of them the value (a child named "Amount") is right-aligned `padding` in from the panel's
// right edge, so a growing number grows toward its caption instead of out of the panel. Runs when the
// screen's size or the HUD's children change; nothing in between, so tweens on the panels are left be.
class HudLayout : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<HudLayout>& f);

  std::string hudName = "HUD";
  float margin = 20;
  float gap = 10;
  float padding = 14;

  void Update() override;
  // Lays the HUD out now.
  void Layout();

 private:
  engine::GameObject* Hud();
  // Found once per scene change, not looked for on every frame (a level without the HUD walked the
  // whole level each frame).
  SceneLookup<engine::Transform> hud_;
  int width_ = -1, height_ = -1;
  int children_ = -1;
};

}  // namespace frostpick
