#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/time.h"

namespace frostpick::Helpers::FuncTools {

// Wraps `cb` so that calls closer together than `interval` seconds of scene time (the engine's time
// since the current scene was loaded) are dropped, and at most `maxRepeats` calls get through in the
// wrapper's life. The first call always passes (for an interval of 0 or more). The time of a call that
// passed is read after `cb` returns, so a slow callback pushes the next one back.
//
// A wrapper kept across a scene load compares against the old scene's times: calls are dropped until
// the new scene's time passes the last one recorded plus the interval.
//
// Callbacks of 0 to 3 arguments; name the argument types when they are not empty:
//   auto onHit = FuncTools::Throttle<int>([](int amount) { ... }, 0.5f);
template <class... Args>
std::function<void(Args...)> Throttle(std::type_identity_t<std::function<void(Args...)>> cb, float interval,
                                      int32_t maxRepeats = std::numeric_limits<int32_t>::max()) {
  static_assert(sizeof...(Args) <= 3, "Throttle wraps callbacks of up to three arguments");
  struct State {
    float lastTime;
    float interval;
    int32_t repeats;
    int32_t maxRepeats;
    std::function<void(Args...)> cb;
  };
  auto state = std::make_shared<State>(State{-2 * interval, interval, 0, maxRepeats, std::move(cb)});
  return [state](Args... args) {
    State& s = *state;
    if (engine::Time::timeSinceLevelLoad() >= s.lastTime + s.interval && s.repeats < s.maxRepeats) {
      s.cb(args...);
      ++s.repeats;
      s.lastTime = engine::Time::timeSinceLevelLoad();
    }
  };
}

// Returns its argument.
template <class T>
T Identity(T o) {
  return o;
}

}  // namespace frostpick::Helpers::FuncTools
