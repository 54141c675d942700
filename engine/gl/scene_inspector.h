#pragma once
// The developer overlay's scene panels (Dear ImGui): the object hierarchy of every loaded scene, with
// inactive objects greyed, and the selected object's transform and components. Draw it from
// DevOverlay::panels. It reads the scene and changes nothing except its own selection.
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class World;
}

namespace engine::gl {

class SceneInspector {
 public:
  // Must be called inside an ImGui frame.
  void Draw(World& world);
  // The selected object, or nullptr (none yet, or destroyed since).
  GameObject* selected() const { return selected_.get(); }
  void Select(GameObject* object) { selected_.Reset(object); }

 private:
  void DrawNode(GameObject& object);
  void DrawSelected(GameObject& object);
  Ref<GameObject> selected_;
};

}  // namespace engine::gl
