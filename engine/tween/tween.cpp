/*
 * Resolves tween handles and fills pool slots for new value tweens and shakes. A handle is checked
 * against the current world's manager by serial, then against the slot by generation, so calls on
 * a finished tween or one from another world do nothing. Starting a tween only stores its settings
 * and callables; the manager's frame update later reads the start value and writes the results.
 * The setters and shakes keep raw Transform pointers, which is why the transform is also recorded
 * as the target that the manager checks before using them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/internal/tween_manager.h"

namespace engine {

using tween_detail::Kind;

// --- handles ---

TweenManager* TweenRef::Manager() const {
  TweenManager* m = TweenManager::Current();
  // Slot indices and generations repeat from one manager to the next; the serial tells a handle
  // kept from an earlier world apart.
  return m && m->serial() == manager_ ? m : nullptr;
}

bool TweenRef::IsActive() const {
  TweenManager* m = Manager();
  return m && m->Find(index_, generation_);
}

void TweenRef::Kill(bool complete) const {
  // With `complete`, the tween jumps to its end and runs OnComplete, unless its completion is
  // already running or its target is gone: then it is just released.
  if (TweenManager* m = Manager(); m && m->Find(index_, generation_)) m->KillSlot(index_, complete);
}

float TweenRef::Duration() const {
  TweenManager* m = Manager();
  TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr;
  // The delay is not included, and a sequence's duration grows as entries are added.
  return s ? s->duration : 0.0f;
}

void TweenRef::DoSetId(std::string_view id) const {
  if (TweenManager* m = Manager(); m && m->Find(index_, generation_)) m->SetId(index_, id);
}

void TweenRef::DoSetEase(Ease ease, float amplitudeOrOvershoot, float period) const {
  TweenManager* m = Manager();
  if (TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr) {
    // Value tweens read these on each render, so a change in mid-run shows at the next one. Shakes
    // and sequences do not use them.
    s->ease = ease;
    s->param1 = amplitudeOrOvershoot;
    s->param2 = period;
  }
}

void TweenRef::DoSetDelay(float seconds) const {
  TweenManager* m = Manager();
  // `elapsed` includes the delay: with a delay of 0.5, a 1 s tween ends when `elapsed` reaches
  // 1.5.
  if (TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr) s->delay = seconds > 0 ? seconds : 0;
}

void TweenRef::DoSetClock(TweenClock clock) const {
  TweenManager* m = Manager();
  // Only later deltas are affected, as `elapsed` is a running sum. A nested tween takes its time
  // from its sequence and ignores this clock.
  if (TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr) s->clock = clock;
}

void TweenRef::DoSetTarget(const Object& target) const {
  TweenManager* m = Manager();
  if (TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr) {
    // The link adds to the slot's own target: losing either one releases the tween without
    // OnComplete. The flag spares the frame loop a look into Cold for tweens without a link.
    s->hasLink = true;
    m->cold(index_).link = target.id();
  }
}

void TweenRef::DoOnUpdate(TweenCallback&& fn) const {
  TweenManager* m = Manager();
  if (TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr) {
    // Taken before the move empties `fn`. An empty callback clears the flag, and a value tween can
    // use the short path again.
    s->hasOnUpdate = static_cast<bool>(fn);
    m->cold(index_).onUpdate = std::move(fn);
  }
}

void TweenRef::DoOnComplete(TweenCallback&& fn) const {
  TweenManager* m = Manager();
  if (m && m->Find(index_, generation_)) m->cold(index_).onComplete = std::move(fn);
}

// --- starting tweens ---

Tween Tween::Start(ObjectId target, tween_detail::Getter&& getter, tween_detail::Setter&& setter, const Vector4& end,
                   float duration) {
  // `from` stays unset here: the getter runs at the first render after the delay, so the tween
  // starts from wherever the value stands by then.
  TweenManager& m = TweenManager::Of(World::Current());
  const uint32_t i = m.Allocate(Kind::Value);
  TweenManager::Slot& s = m.hot(i);
  s.target = target;
  s.to = end;
  // A zero duration counts as done at the first render, which writes `to` without dividing by the
  // duration.
  s.duration = duration > 0 ? duration : 0;
  s.setter = std::move(setter);
  m.cold(i).getter = std::move(getter);
  return Tween(m.serial(), i, s.generation);
}

Tween Tween::Move(Transform& transform, const Vector3& end, float duration, bool snapping) {
  Transform* t = &transform;
  // Rounding touches only what is written; the next value is again computed from the stored ends,
  // so no error builds up. The last write is rounded too: an end of 2.6 lands on 3.
  return To(
      transform, [t] { return t->position(); },
      [t, snapping](const Vector3& p) { t->SetPosition(snapping ? glm::round(p) : p); }, end, duration);
}

namespace {
template <int Axis>
Tween MoveAxis(Transform& transform, float end, float duration, bool snapping) {
  Transform* t = &transform;
  return Tween::To(
      transform, [t] { return t->position()[Axis]; },
      [t, snapping](float v) {
        // The position is read afresh and one component replaced, so MoveX and MoveY can run
        // together on one transform and other code may move the remaining axes.
        Vector3 p = t->position();
        p[Axis] = snapping ? std::round(v) : v;
        t->SetPosition(p);
      },
      end, duration);
}
}  // namespace

Tween Tween::MoveX(Transform& transform, float end, float duration, bool snapping) {
  return MoveAxis<0>(transform, end, duration, snapping);
}
Tween Tween::MoveY(Transform& transform, float end, float duration, bool snapping) {
  return MoveAxis<1>(transform, end, duration, snapping);
}
Tween Tween::MoveZ(Transform& transform, float end, float duration, bool snapping) {
  return MoveAxis<2>(transform, end, duration, snapping);
}

Tween Tween::MoveLocal(Transform& transform, const Vector3& end, float duration, bool snapping) {
  Transform* t = &transform;
  return To(
      transform, [t] { return t->localPosition(); },
      [t, snapping](const Vector3& p) { t->SetLocalPosition(snapping ? glm::round(p) : p); }, end, duration);
}

Tween Tween::Scale(Transform& transform, const Vector3& end, float duration) {
  Transform* t = &transform;
  return To(
      transform, [t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, end, duration);
}

Tween Tween::Scale(Transform& transform, float end, float duration) {
  // Each axis still starts from its own scale: halfway through a linear tween to 3, (1, 2, 1) has
  // become (2, 2.5, 2).
  return Scale(transform, Vector3(end), duration);
}

Tween Tween::StartShake(Kind kind, Transform& transform, float duration, const Vector3& strength, int vibrato,
                        float randomness, bool snapping, bool fadeOut) {
  TweenManager& m = TweenManager::Of(World::Current());
  const uint32_t i = m.Allocate(kind);
  TweenManager::Slot& s = m.hot(i);
  // Besides guarding the raw pointer below, the target is how a new rotation shake finds a running
  // one on the same transform.
  s.target = transform.id();
  s.duration = duration > 0 ? duration : 0;
  s.snapping = snapping;
  s.fadeOut = fadeOut;
  TweenManager::Shake& k = m.cold(i).shake;
  k.transform = &transform;
  k.strength = strength;
  const float swings = static_cast<float>(vibrato) * s.duration;
  // `vibrato` is swings per second: 10 over 0.5 s gives 5 segments. At least two are needed, one
  // out and one back to rest, and the upper bound keeps the conversion to int in range.
  k.segments = swings >= 2 ? static_cast<int>(std::min(swings, 1e6f)) : 2;
  // At 0 each swing exactly reverses the last; larger values let it turn by up to that many
  // degrees.
  k.randomness = std::clamp(randomness, 0.0f, 180.0f);
  // Drawn from the shared generator so that seeding it repeats the shake.
  k.random = (static_cast<uint64_t>(Random::Range(0, INT_MAX)) << 31) ^ static_cast<uint64_t>(Random::Range(0, INT_MAX));
  return Tween(m.serial(), i, s.generation);
}

Tween Tween::ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
  return ShakePosition(transform, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tween::ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
  // Each waypoint is a random direction multiplied by `strength` per component, so a zero
  // component keeps the waypoints off that axis.
  return StartShake(Kind::ShakePosition, transform, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tween Tween::ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
  return ShakeRotation(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool fadeOut) {
  // Here `strength` is in degrees of Euler angles, and snapping is off because it applies to
  // positions only.
  return StartShake(Kind::ShakeRotation, transform, duration, strength, vibrato, randomness, false, fadeOut);
}

// --- all tweens ---

int Tweens::Kill(std::string_view id, bool complete) {
  TweenManager* m = TweenManager::Current();
  // Current never creates a manager, so with none there is nothing to kill and the count is 0.
  return m ? m->Kill(id, complete) : 0;
}

int Tweens::Kill(const Object& target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenManager* m = TweenManager::Current();
  // A sequence counts once, without its children: for a sequence of three tweens and one loose
  // tween this returns 2, though ActiveCount gave 5.
  return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(std::string_view id) {
  TweenManager* m = TweenManager::Current();
  return m && m->IsTweening(id);
}

int Tweens::ActiveCount() {
  TweenManager* m = TweenManager::Current();
  return m ? m->ActiveCount() : 0;
}

}  // namespace engine
