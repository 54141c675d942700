#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/lifecycle.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() { DestroyAll(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
  ENGINE_ASSERT(root && !root->parent_ && !root->scene_, "only a detached tree can become a root");
  GameObject& g = *root;
  roots_.push_back(std::move(root));
  g.scene_ = this;
  g.RefreshActivation();
  return g;
}

GameObject& Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

void Scene::MarkLoaded() {
  if (loaded_) return;
  loaded_ = true;
  Lifecycle::Activate(GetRootGameObjects());
}

void Scene::DestroyAll() {
  // Teardown calls back into game code, which may add or remove roots: take one at a time and keep it
  // listed while its components hear about it.
  unloading_ = true;
  while (!roots_.empty()) {
    GameObject* root = roots_.back().get();
    Lifecycle::Teardown(*root);
    // Normally still the last root; searching from the front would make a teardown quadratic.
    auto it = !roots_.empty() && roots_.back().get() == root
                  ? roots_.end() - 1
                  : std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) continue;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
  }
  unloading_ = false;
}

}  // namespace engine
