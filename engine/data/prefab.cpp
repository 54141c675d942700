/*
 * A handle pairs the template's raw address with its object id, which decides whether the address
 * is still usable.
 */
#include "engine/data/prefab.h"

#include "engine/core/game_object.h"

namespace engine {

Prefab::Prefab(std::string name, const GameObject& root) : name_(std::move(name)), root_(&root), id_(root.id()) {}

const GameObject* Prefab::get() const { return root_ && ObjectTable::IsAlive(id_) ? root_ : nullptr; }

}  // namespace engine
