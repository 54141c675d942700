#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/required_components.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/ui/pointer_event_handlers.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick::Helpers {

// Lets the player drag a 2D body by a spring: pressing the object's collider switches the spring on
// with its world anchor under the pointer, dragging moves that anchor (through the main camera, onto
// the body's plane), releasing switches it off so the body moves freely again. The spring is off until
// the first press.
class DraggablePhysics2D : public engine::MonoBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
 public:
  using RequiredComponents = engine::Requires<engine::SpringJoint2D>;
  // "spring": filled at creation with the object's spring to the world (one without a connected body),
  // else its first spring.
  static void Reflect(engine::Fields<DraggablePhysics2D>& f);

  engine::Ref<engine::SpringJoint2D> spring;

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

  // The screen point (pixels) on the body's plane through the main camera; the object's own x, y
  // without a camera.
  engine::Vector2 PointerToWorld(engine::Vector2 screen) const;
};

}  // namespace frostpick::Helpers
