/*
 * Records an object's local and world position once in Awake, then either moves the object back or
 * hands the stored values to callers that hold only a Transform.
 */
#include "game/core/remember_initial_position.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace frostpick::Helpers {

void RememberInitialPosition::Awake() {
  initialLocalPosition_ = transform().localPosition();
  initialPosition_ = transform().position();
}

// The two resets differ once the parent has moved: this one returns to the old world spot, the
// local one to the old offset from the parent.
void RememberInitialPosition::ResetPosition() { transform().SetPosition(initialPosition_); }
void RememberInitialPosition::ResetLocalPosition() { transform().SetLocalPosition(initialLocalPosition_); }

namespace {
const RememberInitialPosition& Of(const engine::Transform& t) {
  auto* r = t.gameObject().GetComponent<RememberInitialPosition>();
  if (!r) throw std::logic_error("No RememberInitialPosition on " + t.gameObject().name());
  return *r;
}
}  // namespace

engine::Vector3 RememberInitialPositionExtensions::GetInitialPos(const engine::Transform& t) {
  return Of(t).InitialPosition();
}
engine::Vector3 RememberInitialPositionExtensions::GetInitialLocalPos(const engine::Transform& t) {
  return Of(t).InitialLocalPosition();
}

}  // namespace frostpick::Helpers

