#pragma once
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class GameObject;

// A designer field that names a prefab (content/prefabs/<name>.json). The template it points at is owned
// by the world's PrefabLibrary; the handle reads as empty once that template is gone (the world ended).
// Pass `*prefab` to Instantiate to get a live copy.
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string name, const GameObject& root);

  const std::string& name() const { return name_; }
  // The template, or nullptr when none is set or it no longer exists.
  const GameObject* get() const;
  const GameObject& operator*() const { return *get(); }
  const GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Prefab& a, const Prefab& b) { return a.name_ == b.name_ && a.id_ == b.id_; }

 private:
  std::string name_;
  const GameObject* root_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
