#pragma once
// The types the tween API and the world's tween pool share: which clock drives a tween, its callbacks
// and what a slot animates.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/tween/inline_function.h"

namespace engine {

// Which frame delta drives a tween: scaled game time (Time::deltaTime, stops at time scale 0) or
// real time (Time::unscaledDeltaTime, ignores the time scale).
enum class TweenClock : uint8_t { Game, Real };

// Callbacks of tweens and sequences. Callables up to 48 bytes are stored without a heap allocation.
using TweenCallback = InlineFunction<void()>;

namespace tween_detail {
using Setter = InlineFunction<void(const Vector4&), 32>;  // small enough for the hot slot
using Getter = InlineFunction<Vector4()>;
enum class Kind : uint8_t { Value, ShakePosition, ShakeRotation, Sequence };
}  // namespace tween_detail

}  // namespace engine
