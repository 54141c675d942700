#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;

// Sends the primary pointer's presses, drags and releases to scene objects: to the components of the
// object whose 2D or 3D collider lies under the pointer through the main camera that implement
// IPointerDownHandler, IDragHandler, IPointerUpHandler or IPointerClickHandler (from the hit object up
// through its parents, the nearest object with such a component; all of its live ones, in component
// order). Capture follows the UI's rules: a press that the UI takes (a widget or graphic on top, see
// UIPointerRouter::Raycast) never reaches the scene; the object a press landed on gets every drag and
// the release of that press wherever the pointer goes, and a click when the release is over it again.
//
// What is under the pointer: a 2D collider whose shape (as physics last placed it) holds the point where
// the pointer's ray meets the collider's own z plane; a 3D collider whose world box the ray enters. The
// nearest along the ray wins. Triggers count. Without a main camera nothing is hit.
//
// Installed in the world's Input phase by the first collider that enables. A steady frame allocates
// nothing: the collider lists are kept and reused, and are only filled on a press.
class ScenePointerRouter final : public WorldSubsystem {
 public:
  static ScenePointerRouter& Of(World& world);

  struct Hit {
    GameObject* object = nullptr;
    float distance = 0;  // along the camera ray
    explicit operator bool() const { return object != nullptr; }
  };
  // The scene object a press at this screen point (pixels, bottom-left origin) would land on, UI aside.
  // Transient.
  Hit Raycast(Vector2 screen);
  // The object holding the current press, or nullptr.
  GameObject* pressedObject() const { return pressed_.get(); }

  // The Input-phase step; tests do not need it.
  void Route();

 private:
  void Press(Vector2 p);
  void Drag(Vector2 p);
  void Release(Vector2 p);

  World* world_ = nullptr;
  std::vector<Collider2D*> colliders2d_;
  std::vector<Collider*> colliders3d_;
  Ref<GameObject> pressed_;
  Vector2 pressPosition_{0.0f};
  bool installed_ = false;
};

}  // namespace engine
