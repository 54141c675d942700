#pragma once
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;
class b2DistanceJoint;

namespace engine {

template <class T>
struct CheckedFloat;

template <class T>
class Fields;
class Physics2DWorld;
class Rigidbody2D;

// A spring between the Rigidbody2D on this object and `connectedBody` (or a fixed world point when
// there is none). The joint exists in physics while enabled and active and both bodies are in physics;
// it is (re)built at the start of the next physics step after a change.
class SpringJoint2D final : public Behaviour {
 public:
  // Designer fields "connectedBody" (a path to an object with a Rigidbody2D, or null), "anchor",
  // "connectedAnchor", "distance", "autoConfigureDistance", "dampingRatio", "frequency",
  // "enableCollision". As with SetDistance, a distance given in content (anything but the unset
  // 0.005) turns autoConfigureDistance off when the joint enables; other values are checked then too.
  static void Reflect(Fields<SpringJoint2D>& f);

  ~SpringJoint2D() override;

  // Empty: `connectedAnchor` is a world point.
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // On this object's body, in its local frame. Default (0, 0).
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(const Vector2& local);
  // In the connected body's local frame, or a world point when there is no connected body. Default (0, 0).
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector2& point);
  // Rest length in metres. While `autoConfigureDistance` is on (the default for a new joint) it reads
  // as the current distance between the anchors, and building the joint fixes it there and turns
  // the flag off. Setting a distance turns the flag off. Below 0.005 it is raised to 0.005.
  float distance() const;
  void SetDistance(float metres);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }
  // 0 (default) = no damping, 1 = critical. Outside [0, 1] is logged and clamped.
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);
  // Oscillation frequency in hertz, default 1; 0 makes the joint a rigid rod. Negative is logged, set to 1.
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  // Whether the two bodies still collide with each other. Default false.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  // World positions of the two anchors now.
  Vector2 WorldAnchor() const;
  Vector2 WorldConnectedAnchor() const;
  bool inPhysics() const { return joint_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DWorld;
  // The float designer fields checked when it enables (engine/physics/internal/field_checks.h).
  static std::span<const CheckedFloat<SpringJoint2D>> CheckedFields();
  void Changed();

  Ref<Rigidbody2D> connectedBody_;
  Vector2 anchor_{0.0f};
  Vector2 connectedAnchor_{0.0f};
  float distance_ = 0.005f;
  bool autoConfigureDistance_ = true;
  float dampingRatio_ = 0;
  float frequency_ = 1;
  bool enableCollision_ = false;
  Physics2DWorld* physics_ = nullptr;
  b2DistanceJoint* joint_ = nullptr;
  b2Body* worldAnchor_ = nullptr;  // a static body at the connected anchor when there is no connected body
  bool dirty_ = true;
  bool reportedNoBody_ = false;
};

}  // namespace engine
