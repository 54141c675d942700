#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects that load and unload together. Owned by the SceneManager; do not keep a
// Scene pointer across a scene unload.
class Scene {
 public:
  Scene(std::string name, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // True while the scene's objects are being torn down (an unload, a reload, the world's end).
  bool unloading() const { return unloading_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Adds a root; it wakes at once when the scene is loaded, or with the scene otherwise.
  GameObject& AddRoot(std::unique_ptr<GameObject> root);
  GameObject& CreateRoot(std::string name);

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class Lifecycle;
  void MarkLoaded();
  void DestroyAll();

  std::string name_;
  int handle_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
