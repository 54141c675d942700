#pragma once
#include <utility>

#include "engine/tween/tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks, itself a tween (it has an id, a delay, a clock,
// OnUpdate and OnComplete, and can be nested in another sequence). Build it in the frame you create it:
// a sequence that has started refuses new entries, and a tween that has started cannot be added.
// A tween added to a sequence is advanced by it alone; give it its settings before adding it (its delay
// and duration fix its place on the timeline).
//
//   Sequence::Create().AppendInterval(0.6f).AppendCallback([this] { Restart(); }).SetTarget(*this);
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  static Sequence Create();

  // At the end of the timeline; the timeline grows by the tween's delay and duration.
  Sequence& Append(const TweenRef& tween);
  // At the same time as the last appended tween (or at 0); the timeline grows if it ends later.
  Sequence& Join(const TweenRef& tween);
  // At `atSeconds` from the start of the timeline.
  Sequence& Insert(float atSeconds, const TweenRef& tween);
  // Lengthens the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  // `fn` runs once, on the first frame the timeline reaches its current end.
  template <class F>
  Sequence& AppendCallback(F&& fn) {
    return AddCallback(-1, TweenCallback(std::forward<F>(fn)));
  }
  template <class F>
  Sequence& InsertCallback(float atSeconds, F&& fn) {
    return AddCallback(atSeconds < 0 ? 0 : atSeconds, TweenCallback(std::forward<F>(fn)));
  }

 private:
  using TweenHandle<Sequence>::TweenHandle;
  Sequence& AddTween(double at, bool join, const TweenRef& tween, const char* what);
  Sequence& AddCallback(double at, TweenCallback&& fn);
};

}  // namespace engine
