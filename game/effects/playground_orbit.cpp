/*
 * Places its object on an ellipse about its starting local position, worked out afresh from level
 * time each frame.
 */
#include "game/effects/playground_orbit.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/reflection.h"

namespace frostpick {

void PlaygroundOrbit::Reflect(engine::Fields<PlaygroundOrbit>& f) {
  f.Field("radius", &PlaygroundOrbit::radius).Field("period", &PlaygroundOrbit::period).Field("phase", &PlaygroundOrbit::phase);
}

void PlaygroundOrbit::Start() { home_ = transform().localPosition(); }

void PlaygroundOrbit::Update() {
  // Negated so that a NaN period stops here too.
  if (!(period > 0)) return;
  // At 1.5 s, period 3 and phase 0.25 give 0.75 turns.
  const float turn = static_cast<float>(engine::Time::timeSinceLevelLoad()) / period + phase;
  const float a = turn * 6.2831855f;
  transform().SetLocalPosition(home_ + engine::Vector3(std::cos(a) * radius.x, std::sin(a) * radius.y, 0));
}

}  // namespace frostpick
