#pragma once
// Tweens: animate a value from where it stands to an end value over a duration.
//
// Every tween advances once per frame in FramePhase::Tweens (after routines, before LateUpdate) on
// scaled game time unless SetClock(TweenClock::Real). A tween started before that phase of a frame
// advances in the same frame. Its start value is read when it starts (after its delay); it reaches its
// end value exactly on the frame its time runs out, then OnComplete runs and the tween is recycled.
// Tweens made for an object (the Transform helpers, FadeTo, To with a target) hold it weakly: when the
// object is destroyed the tween is killed and none of its callbacks run, so those callbacks may use the
// target freely. Starting and finishing tweens allocates nothing once the pool is warm (callables up to
// 48 bytes are stored in place).
#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Transform;

namespace tween_detail {
template <class V>
inline constexpr bool kTweenable = std::is_same_v<V, float> || std::is_same_v<V, Vector2> ||
                                   std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4>;
template <class V>
Vector4 Pack(const V& v) {
  if constexpr (std::is_same_v<V, float>) return Vector4(v, 0, 0, 0);
  else if constexpr (std::is_same_v<V, Vector2>) return Vector4(v, 0, 0);
  else if constexpr (std::is_same_v<V, Vector3>) return Vector4(v, 0);
  else return v;
}
template <class V>
V Unpack(const Vector4& v) {
  if constexpr (std::is_same_v<V, float>) return v.x;
  else if constexpr (std::is_same_v<V, Vector2>) return Vector2(v);
  else if constexpr (std::is_same_v<V, Vector3>) return Vector3(v);
  else return v;
}
}  // namespace tween_detail

// The value type a getter yields: float, Vector2, Vector3 or Vector4.
template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  // Any handle (a sequence too) seen as a plain tween handle.
  Tween(const TweenRef& other) : TweenHandle<Tween>(other) {}

  // From getter() (read when the tween starts) to `end` over `duration` seconds, calling setter(value)
  // at every step. Tied to `target`: killed once it is destroyed, so getter and setter may use it.
  template <class Getter, class Setter>
  static Tween To(const Object& target, Getter getter, Setter setter,
                  std::type_identity_t<TweenValueOf<Getter>> end, float duration) {
    return Make<TweenValueOf<Getter>>(target.id(), std::move(getter), std::move(setter), end, duration);
  }
  // The same for values that belong to no object (a process-wide setting): getter and setter must stay
  // valid for as long as the tween runs.
  template <class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, std::type_identity_t<TweenValueOf<Getter>> end, float duration) {
    return Make<TweenValueOf<Getter>>(ObjectId{}, std::move(getter), std::move(setter), end, duration);
  }

  // World position. With `snapping` every step is rounded to whole units.
  static Tween Move(Transform& transform, const Vector3& end, float duration, bool snapping = false);
  // One world axis; the other two keep whatever they hold at each step.
  static Tween MoveX(Transform& transform, float end, float duration, bool snapping = false);
  static Tween MoveY(Transform& transform, float end, float duration, bool snapping = false);
  static Tween MoveZ(Transform& transform, float end, float duration, bool snapping = false);
  // Position relative to the parent.
  static Tween MoveLocal(Transform& transform, const Vector3& end, float duration, bool snapping = false);
  // Local scale to `end`, or to (end, end, end).
  static Tween Scale(Transform& transform, const Vector3& end, float duration);
  static Tween Scale(Transform& transform, float end, float duration);

  // Shakes the local position: `vibrato` swings per second, each in a direction up to `randomness`
  // degrees (0..180) away from the reverse of the last, of up to `strength` units per axis, shrinking to
  // nothing over the duration when `fadeOut`. It ends where the object stood and only adds its own
  // offset, so it combines with other tweens and shakes on the same object. Ease and start value unused.
  static Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  // Shakes the local rotation by up to `strength` degrees per axis (Euler angles), otherwise as
  // ShakePosition, except that a new rotation shake of an object takes over one still running on it: it
  // swings on from where that one stands and returns to the rotation the object had before both.
  // (Rotations do not add up like offsets, so two could not both undo their own part.)
  static Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

  // Opacity of any component with `float alpha() const` and `SetAlpha(float)` (a widget panel, a
  // widget, a canvas group), read and written through those at each step.
  template <class C>
    requires requires(C& c) {
      { c.alpha() } -> std::convertible_to<float>;
      c.SetAlpha(1.0f);
    }
  static Tween FadeTo(C& component, float end, float duration) {
    C* c = &component;
    return To(
        component, [c] { return static_cast<float>(c->alpha()); }, [c](float a) { c->SetAlpha(a); }, end,
        duration);
  }

 private:
  using TweenHandle<Tween>::TweenHandle;
  template <class V, class Getter, class Setter>
  static Tween Make(ObjectId target, Getter&& getter, Setter&& setter, const V& end, float duration) {
    static_assert(tween_detail::kTweenable<V>, "tween floats, Vector2, Vector3 or Vector4");
    static_assert(std::is_invocable_v<Setter&, V>, "the setter takes the getter's value type");
    return Start(target,
                 tween_detail::Getter([g = std::move(getter)]() mutable { return tween_detail::Pack<V>(g()); }),
                 tween_detail::Setter([s = std::move(setter)](const Vector4& v) mutable {
                   s(tween_detail::Unpack<V>(v));
                 }),
                 tween_detail::Pack<V>(end), duration);
  }
  static Tween Start(ObjectId target, tween_detail::Getter&& getter, tween_detail::Setter&& setter,
                     const Vector4& end, float duration);
  static Tween StartShake(tween_detail::Kind kind, Transform& transform, float duration, const Vector3& strength,
                          int vibrato, float randomness, bool snapping, bool fadeOut);
};

// Operations on all the tweens of the current world.
class Tweens {
 public:
  // Kills every tween tagged `id` (nested ones included), as TweenRef::Kill. Returns how many.
  static int Kill(std::string_view id, bool complete = false);
  // Kills every tween tied to `target` (for a GameObject also those of its Transform).
  static int Kill(const Object& target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(std::string_view id);
  static int ActiveCount();
};

}  // namespace engine
