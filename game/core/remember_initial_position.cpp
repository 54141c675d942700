#include "game/core/remember_initial_position.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace frostpick::Helpers {

void RememberInitialPosition::Awake() {
  _initialLocalPosition = transform().localPosition();
  _initialPosition = transform().position();
}

void RememberInitialPosition::ResetPosition() { transform().SetPosition(_initialPosition); }
void RememberInitialPosition::ResetLocalPosition() { transform().SetLocalPosition(_initialLocalPosition); }

namespace {
const RememberInitialPosition& Of(const engine::Transform& t) {
  auto* r = t.gameObject().GetComponent<RememberInitialPosition>();
  if (!r) throw std::logic_error("No RememberInitialPosition on " + t.gameObject().name());
  return *r;
}
}  // namespace

engine::Vector3 RememberInitialPositionExtensions::GetInitialPos(const engine::Transform& t) { return Of(t).initialPosition(); }
engine::Vector3 RememberInitialPositionExtensions::GetInitialLocalPos(const engine::Transform& t) {
  return Of(t).initialLocalPosition();
}

}  // namespace frostpick::Helpers
