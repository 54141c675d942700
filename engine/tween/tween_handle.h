#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenManager;

// A weak handle to a tween or sequence of the current world. Copies name the same tween. Once the tween
// has completed or was killed, its slot is recycled and every handle to it reads as inactive: the
// setters and Kill then do nothing. A default-constructed handle names no tween.
class TweenRef {
 public:
  TweenRef() = default;
  // Alive: waiting out its delay or running.
  bool IsActive() const;
  // Stops the tween. With `complete` false the animated property stays where it stands and no callback
  // runs; with `complete` true it jumps to its end value (a shake back to its start, a sequence through
  // all its remaining tweens and callbacks in order) and OnComplete runs.
  void Kill(bool complete = false) const;
  // Duration without the delay, in seconds (a sequence: the length of its timeline); 0 if inactive.
  float Duration() const;

  friend bool operator==(const TweenRef& a, const TweenRef& b) {
    return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 protected:
  TweenRef(uint32_t manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  TweenManager* Manager() const;

  void DoSetId(std::string_view id) const;
  void DoSetEase(Ease ease, float amplitudeOrOvershoot, float period) const;
  void DoSetDelay(float seconds) const;
  void DoSetClock(TweenClock clock) const;
  void DoSetTarget(const Object& target) const;
  void DoOnUpdate(TweenCallback&& fn) const;
  void DoOnComplete(TweenCallback&& fn) const;

  friend class Sequence;
  uint32_t manager_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// The settings every tween and sequence offers, chainable: Tween::Move(...).SetEase(...).SetId("x").
template <class Self>
class TweenHandle : public TweenRef {
 public:
  using TweenRef::TweenRef;
  TweenHandle() = default;
  explicit TweenHandle(const TweenRef& other) : TweenRef(other) {}

  // Tags the tween for Tweens::Kill(id). Any text; the empty text removes the tag.
  Self& SetId(std::string_view id) { return DoSetId(id), self(); }
  // The curve with its default parameters (overshoot 1.70158 for back, amplitude 1 and automatic period
  // for elastic). Default: kDefaultEase (OutQuad). A sequence ignores its own ease.
  Self& SetEase(Ease ease) { return DoSetEase(ease, DefaultAmplitudeOrOvershoot(ease), kDefaultPeriod), self(); }
  // `amplitudeOrOvershoot`: amplitude for elastic curves, overshoot for back curves. `period`: elastic
  // period in units of the duration (0 = automatic).
  Self& SetEase(Ease ease, float amplitudeOrOvershoot, float period = kDefaultPeriod) {
    return DoSetEase(ease, amplitudeOrOvershoot, period), self();
  }
  // Seconds on the tween's clock before it starts; its start value is read when the delay is over.
  Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
  // Default TweenClock::Game. Nested tweens follow the clock of their outermost sequence.
  Self& SetClock(TweenClock clock) { return DoSetClock(clock), self(); }
  // Ties the tween to an object: once the object is destroyed the tween is killed without running any
  // callback. Tweens made by the Transform and component helpers are tied to their object already.
  Self& SetTarget(const Object& target) { return DoSetTarget(target), self(); }
  // After every step of the tween (the property already written). Replaces an earlier callback.
  template <class F>
  Self& OnUpdate(F&& fn) {
    return DoOnUpdate(TweenCallback(std::forward<F>(fn))), self();
  }
  // Once, when the tween reaches its end or is killed with completion. Replaces an earlier callback.
  template <class F>
  Self& OnComplete(F&& fn) {
    return DoOnComplete(TweenCallback(std::forward<F>(fn))), self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
