#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace engine {
class Transform;
}

namespace frostpick::Helpers {

// Stores where its object stood when it was created, to put it back later.
class RememberInitialPosition : public engine::MonoBehaviour {
 public:
  // Nothing to set: the positions are taken when the object wakes.
  static void Reflect(engine::Fields<RememberInitialPosition>&) {}
  void Awake() override;
  engine::Vector3 InitialPosition() const { return initialPosition_; }
  engine::Vector3 InitialLocalPosition() const { return initialLocalPosition_; }
  void ResetPosition();
  void ResetLocalPosition();

 private:
  engine::Vector3 initialLocalPosition_{0.0f};
  engine::Vector3 initialPosition_{0.0f};
};

// The stored positions of the RememberInitialPosition on the transform's object, which must have one
// (std::logic_error otherwise).
class RememberInitialPositionExtensions {
 public:
  static engine::Vector3 GetInitialPos(const engine::Transform& transform);
  static engine::Vector3 GetInitialLocalPos(const engine::Transform& transform);
};

}  // namespace frostpick::Helpers
