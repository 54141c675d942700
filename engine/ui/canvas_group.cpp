/*
 * Combines the settings of the canvas groups found from an object up through its parents. One
 * shared walk picks the groups that count, and the three queries fold them into a product or a
 * logical and. With no group found, the result is alpha 1 or true.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"

namespace engine {
namespace {

template <class Fn>
void ForEachGroup(const GameObject& object, Fn fn) {
  for (const GameObject* g = &object; g; g = g->parent()) {
    auto* group = g->GetComponent<CanvasGroup>();
    // A disabled group is skipped before its ignoreParentGroups is read, so it cannot end the
    // walk.
    if (!group || !group->enabled()) continue;
    fn(*group);
    // Checked after fn, so the stopping group still counts itself.
    if (group->ignoreParentGroups) return;
  }
}

}  // namespace

void CanvasGroup::Reflect(Fields<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaFor(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha_; });
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
