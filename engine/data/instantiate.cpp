/*
 * Copies object trees in two passes, then puts the result into the world. CopyTree builds the new
 * tree and records each original with its copy in a CloneMap. Only then does CloneDetached
 * redirect references through that map, since a field may name an object that is copied later. The
 * tree stays detached until Place attaches it as the last step, so Awake sees finished references
 * and placement.
 */
#include "engine/data/instantiate.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/data/reflection.h"

namespace engine {
namespace {

std::string PathOf(const GameObject& g) {
  return g.parent() ? PathOf(*g.parent()) + "/" + g.name() : g.name();
}

std::unique_ptr<GameObject> CopyTree(const GameObject& original, CloneMap& map, std::vector<Component*>& copies) {
  auto copy = std::make_unique<GameObject>(original.name());
  map[&original] = copy.get();
  // The new GameObject brings its own Transform, paired here so that references to the original's
  // Transform can be redirected too.
  map[&original.transform()] = &copy->transform();
  copy->SetActive(original.activeSelf());
  copy->SetLayer(original.layer());
  copy->SetTag(original.tag());
  copy->transform().SetLocalPosition(original.transform().localPosition());
  copy->transform().SetLocalRotation(original.transform().localRotation());
  copy->transform().SetLocalScale(original.transform().localScale());
  for (const auto& c : original.components()) {
    const Component& component = *c;
    const ReflectedClass* cls = Reflection::Of(component);
    if (!cls || !cls->create) {
      Log::Error("Can't copy component " + data_detail::TypeDisplayName(typeid(component)) + " of '" + PathOf(original) +
                 "': its type is not registered");
      // It gets no map entry, so copied references to this component go on naming the original's.
      continue;
    }
    std::unique_ptr<Component> fresh = cls->create();
    Component* from = c.get();
    // Same class on both sides: the fields come in the same order.
    std::vector<void*> targets;
    cls->ForEachField(cls->fromComponent(fresh.get()), [&](const ReflectedField&, void* at) { targets.push_back(at); });
    size_t i = 0;
    // Pairs fields by position: the third one visited is written to targets[2]. References copied
    // here still name the original's objects until Remap runs.
    cls->ForEachField(cls->fromComponent(from), [&](const ReflectedField& f, void* at) { f.type->copy(targets[i++], at); });
    if (auto* b = dynamic_cast<const Behaviour*>(from)) static_cast<Behaviour*>(fresh.get())->SetEnabled(b->enabled());
    Component* attached = copy->AttachComponent(std::move(fresh), cls->hooks, cls->executionOrder);
    map[from] = attached;
    copies.push_back(attached);
  }
  for (const auto& child : original.children()) copy->AdoptChild(CopyTree(*child, map, copies));
  return copy;
}

// Changes references in place, going through lists, arrays and records. A null target, or one
// outside the map, stays as it is.
void Remap(const FieldType& type, void* at, const CloneMap& map) {
  switch (type.kind) {
    case FieldKind::Reference: {
      Object* target = type.getRef(at);
      if (!target) return;
      auto it = map.find(target);
      if (it != map.end()) type.setRef(at, it->second);
      return;
    }
    case FieldKind::List:
    case FieldKind::Array: {
      size_t n = type.count(at);
      for (size_t i = 0; i < n; ++i) Remap(*type.element, type.at(at, i), map);
      return;
    }
    case FieldKind::Record: {
      const ReflectedClass* cls = type.record();
      cls->ForEachField(at, [&](const ReflectedField& f, void* inner) { Remap(*f.type, inner, map); });
      return;
    }
    default: return;
  }
}

// A record counts as a yes without a look inside. A list of float gives false, so its elements
// aren't visited one by one.
bool MayHoldReferences(const FieldType& type) {
  return type.kind == FieldKind::Reference || type.kind == FieldKind::Record ||
         ((type.kind == FieldKind::List || type.kind == FieldKind::Array) && MayHoldReferences(*type.element));
}

// position and rotation come as a pair: rotation is read whenever position is set. With a parent
// and neither, the local placement from CopyTree stands.
GameObject& Place(std::unique_ptr<GameObject> copy, const GameObject& original, Transform* parent,
                  const Vector3* position, const Quaternion* rotation) {
  copy->SetName(original.name() + "(Clone)");
  if (position) {
    // Local values taken as world ones; adopting with worldPositionStays converts them.
    copy->transform().SetLocalPosition(*position);
    copy->transform().SetLocalRotation(*rotation);
  } else if (!parent) {
    // A root's local placement is its world one: an original at local (1, 0, 0) under an
    // unrotated, unscaled parent at (5, 0, 0) lands at (6, 0, 0).
    copy->transform().SetLocalPosition(original.transform().position());
    copy->transform().SetLocalRotation(original.transform().rotation());
  }
  if (parent) return parent->gameObject().AdoptChild(std::move(copy), position != nullptr);
  return World::Current().scenes().activeScene().AddRoot(std::move(copy));
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original, CloneMap& map) {
  std::vector<Component*> copies;
  std::unique_ptr<GameObject> root = CopyTree(original, map, copies);
  for (Component* c : copies) {
    // Not null: CopyTree lists only components whose type is registered.
    const ReflectedClass* cls = Reflection::Of(*c);
    cls->ForEachField(cls->fromComponent(c), [&](const ReflectedField& f, void* at) {
      if (MayHoldReferences(*f.type)) Remap(*f.type, at, map);
    });
  }
  return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  return Place(CloneDetached(original, map), original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  CloneMap map;
  return Place(CloneDetached(original, map), original, parent, &position, &rotation);
}

Component* InstantiateComponent(const Component& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
  CloneMap map;
  const GameObject& from = original.gameObject();
  std::unique_ptr<GameObject> copy = CloneDetached(from, map);
  auto it = map.find(&original);
  // No entry means the type isn't registered; the rest of the object is still placed.
  Component* match = it == map.end() ? nullptr : static_cast<Component*>(it->second);
  // Taken before Place, since afterwards the component may be gone and can't be asked for its id.
  ObjectId id = match ? match->id() : ObjectId{};
  Place(std::move(copy), from, parent, position, rotation);
  // Awake may have destroyed it at once.
  return match && ObjectTable::IsAlive(id) ? match : nullptr;
}

}  // namespace engine
