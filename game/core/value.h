#pragma once
#include <concepts>
#include <utility>

#include "engine/core/event.h"

namespace frostpick::Helpers {

// One observable value: assigning a different value tells every listener (new value, old value).
//
// Listeners are added to and removed from the public `changed` event directly, by (receiver, member
// function) or by handle. They run synchronously in the order added, from a snapshot taken before the
// value is stored, so a listener that adds or removes listeners changes the next notification only.
// Assigning a value equal to the held one (T's own ==) notifies nobody. Constructing notifies nobody.
template <class T>
  requires std::equality_comparable<T>
class Value {
 public:
  // A listener: (a: the new value, b: the previous value).
  using OnStateChangeDelegate = engine::Event<const T&, const T&>;

  explicit Value(T initial) : value_(std::move(initial)) {}
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  OnStateChangeDelegate changed;

  // The held value (the property `_`).
  const T& _() const { return value_; }
  // Assigns, and notifies when the value really changes.
  void Set(T v) {
    if (v == value_) return;
    T previous = std::exchange(value_, std::move(v));
    // Listeners get copies that stay put even if one of them assigns again.
    const T current = value_;
    changed.Invoke(current, previous);
  }

 private:
  T value_;
};

}  // namespace frostpick::Helpers
