#pragma once
#include "engine/core/component.h"

namespace engine {

template <class T>
class Fields;

class GameObject;

// Settings for every canvas element on its object and below it. Groups multiply down the hierarchy
// until a group with ignoreParentGroups.
class CanvasGroup final : public Behaviour {
 public:
  // Designer fields "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
  static void Reflect(Fields<CanvasGroup>& f);

  // 0 (transparent) to 1, default 1; set clamped. A transparent group still takes the pointer.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable = true;     // false: buttons below ignore the pointer
  bool blocksRaycasts = true;   // false: elements below are not hit (the pointer goes through them)
  bool ignoreParentGroups = false;

  // Over the live groups from `object` up: the product of alphas, and whether all allow.
  static float AlphaFor(const GameObject& object);
  static bool InteractableFor(const GameObject& object);
  static bool BlocksRaycastsFor(const GameObject& object);

  void OnEnable() override { SetAlpha(alpha_); }  // clamps a value written directly

 private:
  float alpha_ = 1;
};

}  // namespace engine
