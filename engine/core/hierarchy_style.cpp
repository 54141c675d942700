/*
 * Walks from the object up through its parents, asking components in attach order; a source that
 * answers false passes the question on.
 */
#include "engine/core/hierarchy_style.h"

#include "engine/core/game_object.h"

namespace engine {

bool FindHierarchyStyle(const GameObject& object, HierarchyStyle& out) {
  for (const GameObject* g = &object; g; g = g->parent())
    for (const auto& c : g->components())
      if (const auto* source = dynamic_cast<const IHierarchyStyleSource*>(c.get()))
        if (source->HierarchyStyleFor(object, g == &object, out)) return true;
  return false;
}

}  // namespace engine
