#pragma once
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "game/core/message.h"

namespace frostpick::Helpers {

namespace detail {

// A member-function pointer kept as bytes, so callbacks compare by (receiver, member function)
// whatever the receiver's class.
struct MemberBytes {
  alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};
  bool operator==(const MemberBytes& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
};

// One registration as the bus stores it. It is the same shape for every message type, so the bus can
// keep the lists of all types side by side; `invoke` knows the real message type.
struct BusCallback {
  // What a dispatch reads comes first, together in one cache line.
  void* receiver = nullptr;  // the receiver object, or the owned callable of a free callback
  // Reads what it needs from the entry before it calls the receiver, and never after: once the
  // receiver runs, the entry may be gone (unsubscribed, the list edited, the bus destroyed).
  void (*invoke)(const BusCallback&, const void* message) = nullptr;
  engine::ObjectId weak;  // index 0: the receiver is not an engine object, always called
  MemberBytes member;     // zero for free callbacks
  std::shared_ptr<void> callable;  // owns a free callable; copies share it and so compare equal

  bool SameAs(const BusCallback& o) const {
    return receiver == o.receiver && member == o.member && (callable != nullptr) == (o.callable != nullptr);
  }
  // A destroyed receiver is never called (its memory may be gone).
  bool ReceiverGone() const { return weak.index != 0 && !engine::ObjectTable::IsAlive(weak); }
};

template <class R>
engine::ObjectId WeakIdOf(const R* receiver) {
  if constexpr (std::is_base_of_v<engine::Object, R>) {
    return static_cast<const engine::Object*>(receiver)->id();
  } else if constexpr (std::is_polymorphic_v<R>) {
    if (auto* o = dynamic_cast<const engine::Object*>(receiver)) return o->id();
  }
  return {};
}

}  // namespace detail

// A callback that takes one message of type T (Message or a class derived from it).
//
// Identity: two callbacks are the same when they have the same receiver and the same operation, so a
// callback made again from (receiver, &Class::Method) unsubscribes the one subscribed earlier. A free
// callable (a lambda) is its own receiver: only copies of the same MediatorCallback match it.
//
// Lifetime: a receiver that is an engine object (a component, a game object) is held weakly; once it
// is destroyed the bus skips it. Any other receiver must outlive its subscription.
// A default-constructed callback is "missing": Subscribe and Unsubscribe refuse it.
template <class T>
class MediatorCallback {
  static_assert(std::is_base_of_v<Message, T>, "bus messages derive from Helpers::Message");

 public:
  MediatorCallback() = default;

  template <class R>
  MediatorCallback(R* receiver, void (R::*method)(const T&)) {
    BindMember(receiver, method);
  }
  template <class R>
  MediatorCallback(R* receiver, void (R::*method)(const T&) const) {
    BindMember(receiver, method);
  }

  // A free callable. `owner`, when given, makes the callback weak on that object, as for a member.
  template <class F>
    requires(std::invocable<F&, const T&> && !std::is_same_v<std::decay_t<F>, MediatorCallback>)
  explicit MediatorCallback(F&& fn, const engine::Object* owner = nullptr) {
    auto held = std::make_shared<std::decay_t<F>>(std::forward<F>(fn));
    entry_.receiver = held.get();
    entry_.callable = std::move(held);
    entry_.invoke = [](const detail::BusCallback& c, const void* message) {
      (*static_cast<std::decay_t<F>*>(c.receiver))(*static_cast<const T*>(message));
    };
    if (owner) entry_.weak = owner->id();
  }

  // The same callback as (receiver, Method) — equal to it for Unsubscribe — but the operation is fixed
  // at compile time, which saves the member-pointer indirection on every call. For hot messages.
  template <auto Method, class R>
  static MediatorCallback Of(R* receiver) {
    MediatorCallback cb(receiver, Method);
    if (cb) cb.entry_.invoke = [](const detail::BusCallback& c, const void* message) {
      R* receiver = static_cast<R*>(c.receiver);
      (receiver->*Method)(*static_cast<const T*>(message));
    };
    return cb;
  }

  explicit operator bool() const { return entry_.invoke != nullptr; }
  friend bool operator==(const MediatorCallback& a, const MediatorCallback& b) { return a.entry_.SameAs(b.entry_); }

  // Calls the callback unless its receiver has been destroyed.
  void operator()(const T& message) const {
    if (entry_.invoke && !entry_.ReceiverGone()) entry_.invoke(entry_, &message);
  }

  const detail::BusCallback& Entry() const { return entry_; }

 private:
  template <class R, class M>
  void BindMember(R* receiver, M method) {
    if (!receiver || !method) return;
    static_assert(sizeof(M) <= sizeof(entry_.member.bytes));
    entry_.receiver = const_cast<void*>(static_cast<const void*>(receiver));
    std::memcpy(entry_.member.bytes, &method, sizeof(M));
    entry_.invoke = [](const detail::BusCallback& c, const void* message) {
      R* receiver = static_cast<R*>(c.receiver);
      M fn;
      std::memcpy(&fn, c.member.bytes, sizeof(M));
      (receiver->*fn)(*static_cast<const T*>(message));
    };
    entry_.weak = detail::WeakIdOf(receiver);
  }

  detail::BusCallback entry_;
};

}  // namespace frostpick::Helpers
