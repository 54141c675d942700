/*
 * Searches, describes and edits the object tree through each object's parent and children. The
 * name and regex searches wrap the predicate search, which does the walk.
 */
#include "game/core/scene_tools.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace frostpick::SceneTools {

void ThrowMissingComponent(std::string_view typeName, std::string_view name) {
  // Looks the name up again to tell a missing object from one that lacks the component.
  const char* what = engine::GameObject::Find(name) ? " component on " : " named ";
  throw std::invalid_argument("No " + std::string(typeName) + what + std::string(name));
}

engine::Transform* FindRecursive(engine::Transform& root, const std::function<bool(const engine::Transform&)>& comparator) {
  std::deque<engine::Transform*> queue{&root};
  while (!queue.empty()) {
    engine::Transform* t = queue.front();
    queue.pop_front();
    if (comparator(*t)) return t;
    // Children join the back of the queue, so a whole depth is tested before the next; taking from
    // the back instead would make the search depth-first.
    for (const auto& child : t->gameObject().children()) queue.push_back(&child->transform());
  }
  return nullptr;
}

engine::Transform* FindRecursive(engine::Transform& root, std::string_view name) {
  return FindRecursive(root, [name](const engine::Transform& t) { return t.gameObject().name() == name; });
}

engine::Transform* FindRecursive(engine::Transform& root, const std::regex& rx) {
  return FindRecursive(root, [&rx](const engine::Transform& t) { return std::regex_search(t.gameObject().name(), rx); });
}

std::string GetPathInScene(const engine::Transform& t) {
  std::vector<const engine::GameObject*> chain;
  // Collected from the object up to its root, then read in reverse: Lid under Box under Room gives
  // "Room->Box->Lid".
  for (const engine::GameObject* g = &t.gameObject(); g; g = g->parent()) chain.push_back(g);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += "->";
    path += (*it)->name();
  }
  return path;
}

void SetLayerRecursively(engine::GameObject& obj, int newLayer) {
  obj.SetLayer(newLayer);
  for (const auto& child : obj.children()) SetLayerRecursively(*child, newLayer);
}

}  // namespace frostpick::SceneTools
