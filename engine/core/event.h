#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Handle of a lambda listener, for removal.
struct ListenerHandle {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

namespace core_detail {
uint64_t NextListenerHandle();

// A member-function pointer kept as bytes, so listeners are compared by (receiver, member function).
struct MemberBytes {
  alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};
  bool operator==(const MemberBytes& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
};
}  // namespace core_detail

// A component event: listeners added from code, fired synchronously in the order added, from a snapshot
// of the listener list (a listener added or removed while firing takes effect from the next Invoke).
// Listeners bound to an Object receiver are held weakly: a destroyed receiver is never called.
//
// Adding and removing edit the list in place when no firing holds it. A listener removed during a
// firing (the usual one-shot listener that takes itself off) is only marked, with the number of the
// last firing that still hears it, and dropped at the next edit or firing; so that costs no copy of the
// list either. Only adding during a firing copies it.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class R>
  void Add(R* receiver, void (R::*method)(Args...)) {
    Listener l;
    l.receiver = receiver;
    l.weak = WeakOf(receiver);
    static_assert(sizeof(method) <= sizeof(l.member.bytes));
    std::memcpy(l.member.bytes, &method, sizeof(method));
    l.thunk = [](void* r, const core_detail::MemberBytes& m, Args... args) {
      void (R::*fn)(Args...);
      std::memcpy(&fn, m.bytes, sizeof(fn));
      (static_cast<R*>(r)->*fn)(args...);
    };
    Append(std::move(l));
  }

  template <class R>
  void Remove(R* receiver, void (R::*method)(Args...)) {
    core_detail::MemberBytes m;
    std::memcpy(m.bytes, &method, sizeof(method));
    RemoveWhere([&](const Listener& l) { return l.receiver == receiver && l.member == m && !l.fn; });
  }

  // A free listener. `owner`, when given, makes the listener weak on that object.
  ListenerHandle Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
    Listener l;
    l.fn = std::move(fn);
    l.handle = {core_detail::NextListenerHandle()};
    if (owner) {
      l.weak = owner->id();
      l.hasWeak = true;
    }
    ListenerHandle h = l.handle;
    Append(std::move(l));
    return h;
  }

  void Remove(ListenerHandle handle) {
    RemoveWhere([&](const Listener& l) { return l.handle.value == handle.value && handle.value != 0; });
  }

  void Clear() {
    listeners_.reset();
    marked_ = 0;
  }
  size_t Count() const { return listeners_ ? listeners_->size() - marked_ : 0; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) const {
    DropMarked();
    // Holding the shared list keeps this firing's snapshot alive even if a listener edits the event, or
    // destroys it: nothing below touches `this`.
    std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
    if (!snapshot) return;
    const uint64_t firing = ++firings_;
    for (const Listener& l : *snapshot) {
      if (l.lastFiring != 0 && l.lastFiring < firing) continue;  // removed before this firing began
      if (l.hasWeak && !ObjectTable::IsAlive(l.weak)) continue;
      if (l.fn) l.fn(args...);
      else l.thunk(l.receiver, l.member, args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Listener {
    void* receiver = nullptr;
    core_detail::MemberBytes member;
    void (*thunk)(void*, const core_detail::MemberBytes&, Args...) = nullptr;
    std::function<void(Args...)> fn;
    ListenerHandle handle;
    ObjectId weak;
    bool hasWeak = false;
    // Removed during a firing: the last firing that still calls it (0: not removed).
    uint64_t lastFiring = 0;
  };

  // No firing holds the list: it may be edited in place.
  bool Unshared() const { return listeners_ && listeners_.use_count() == 1; }

  void DropMarked() const {
    if (marked_ == 0 || !Unshared()) return;
    std::vector<Listener>& list = *listeners_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& l) { return l.lastFiring != 0; }),
               list.end());
    marked_ = 0;
  }

  template <class R>
  static ObjectId WeakOf(R* receiver) {
    if constexpr (std::is_base_of_v<Object, R>) {
      return static_cast<Object*>(receiver)->id();
    } else if constexpr (std::is_polymorphic_v<R>) {
      if (auto* o = dynamic_cast<Object*>(receiver)) return o->id();
    }
    return {};
  }

  void Append(Listener l) {
    if (l.weak.index != 0) l.hasWeak = true;
    DropMarked();
    if (!Unshared()) {
      // The marked ones are copied with their marks: they still count as removed in the copy.
      listeners_ = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                              : std::make_shared<std::vector<Listener>>();
    }
    listeners_->push_back(std::move(l));
  }

  template <class Pred>
  void RemoveWhere(Pred pred) {
    if (!listeners_) return;
    DropMarked();
    std::vector<Listener>& list = *listeners_;
    // Removes the last match only, as removing one of two identical subscriptions should.
    for (size_t i = list.size(); i-- > 0;) {
      Listener& l = list[i];
      if (l.lastFiring != 0 || !pred(l)) continue;
      if (Unshared()) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        l.lastFiring = firings_;  // a firing is under way: the latest one started still hears it
        ++marked_;
      }
      return;
    }
  }

  // Not const: marks are written into the list a firing iterates (only the marks, never its length).
  mutable std::shared_ptr<std::vector<Listener>> listeners_;
  mutable uint64_t firings_ = 0;
  mutable size_t marked_ = 0;
};

}  // namespace engine
