#pragma once
#include <algorithm>
#include <concepts>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace frostpick {

// Transform helpers built on the tween module.
namespace TransformTools {

// Moves `source` from where it stands now toward a target that may itself be moving: over `duration`
// seconds (game time, the tween module's default ease), at every update `posGetter()` is read anew and
// `source` is put at start + (target − start) × progress, the progress clamped to [0, 1] so an
// overshooting ease never carries it past the target. On the last update it lands exactly on the
// target. Returns the tween (attach OnComplete to it); the tween is tied to `source` and dies with it,
// so `posGetter` may use anything that lives as long as `source`. The getter is stored inside the tween:
// keep its captures small (a pointer or two) and a start allocates nothing.
template <class PosGetter>
  requires std::invocable<PosGetter&> &&
           std::convertible_to<std::invoke_result_t<PosGetter&>, engine::Vector3>
engine::Tween MoveToDynamic(engine::Transform& source, PosGetter posGetter, float duration) {
  engine::Transform* moved = &source;
  const engine::Vector3 start = source.position();
  return engine::Tween::To(
      source, [] { return 0.0f; },
      [moved, start, target = std::move(posGetter)](float progress) mutable {
        const engine::Vector3 to = target();
        moved->SetPosition(start + (to - start) * std::clamp(progress, 0.0f, 1.0f));
      },
      1.0f, duration);
}

}  // namespace TransformTools

}  // namespace frostpick
