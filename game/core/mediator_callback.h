#pragma once
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/mono_behaviour.h"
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

struct BusCallback;

// Calls the registrations from `first` up to `end` that share this invoker — a run of receivers of
// one class subscribed with one kind of operation, as a scene's many objects of a kind subscribe —
// each unless its receiver is gone, and returns the first registration it did not call. `member` is
// first's entry in the member array. Paying one indirect call per run instead of one per
// registration lets the fixed-method form inline its method into the loop.
// An invoker reads what it needs of a registration before it calls that receiver, and after the call
// reads nothing unless it is before `end`: once the receiver runs, a registration the caller does not
// hold may be gone (unsubscribed, the list edited, the bus destroyed).
using BusInvoker = const BusCallback* (*)(const BusCallback* first, const BusCallback* end, const MemberBytes* member,
                                          const void* message);
// One registration's call alone, for a callback called by itself (a type's lone subscriber, a direct
// call): reads what it needs of `member` before the receiver runs. Liveness is the caller's check.
using BusCall = void (*)(void* receiver, const MemberBytes& member, const void* message);

// What a dispatch reads of one registration, packed in 24 bytes. It is the same shape for every
// message type, so the bus can keep the lists of all types side by side; `invoke` knows the real
// message type. The rest of a registration — the member function's bytes, read only by the invokers
// that need them, and the owner of a free callable — sits in arrays beside it.
struct BusCallback {
  void* receiver = nullptr;  // the receiver object, or the owned callable of a free callback
  BusInvoker invoke = nullptr;
  engine::ObjectId weak;  // index 0: the receiver is not an engine object, always called

  // A destroyed receiver is never called (its memory may be gone).
  bool ReceiverAlive() const { return weak.index == 0 || engine::ObjectTable::IsAlive(weak); }
};

// How many registrations ahead a run asks for its receivers' memory. Measured on bench_bus at 10,000
// receivers: 16 saves about a tenth of a Post in the fixed-method form, 4 and 8 less; the
// member-pointer form, bound by its indirect call per receiver, neither gains nor loses.
inline constexpr std::ptrdiff_t kInvokeAhead = 16;

// Where a receiver's own fields begin, the ones its callback most likely reads: after its engine base.
template <class R>
constexpr std::size_t OwnStateOffset() {
  if constexpr (std::is_base_of_v<engine::MonoBehaviour, R>) return sizeof(engine::MonoBehaviour);
  else return 0;
}

// The invoker for the registrations whose single call is Call::One(receiver, member, message), and
// whose receivers' own state begins Call::kStateOffset bytes in.
template <class Call>
const BusCallback* InvokeRun(const BusCallback* c, const BusCallback* end, const MemberBytes* member,
                             const void* message) {
  do {
    // The receivers of a long list are spread over the heap: ask for one well ahead of its call.
    if (end - c > kInvokeAhead) __builtin_prefetch(static_cast<const char*>(c[kInvokeAhead].receiver) + Call::kStateOffset);
    if (c->ReceiverAlive()) [[likely]]
      Call::One(c->receiver, *member, message);
    ++c;
    ++member;
  } while (c != end && c->invoke == &InvokeRun<Call>);
  return c;
}

// Two registrations are the same callback: the same receiver and the same member function. A free
// callback's bytes are zero and a member function's never are, so the two kinds never match.
inline bool SameCallback(const BusCallback& a, const MemberBytes& aMember, const BusCallback& b,
                         const MemberBytes& bMember) {
  return a.receiver == b.receiver && aMember == bMember;
}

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
    callable_ = std::move(held);
    Use<CallFree<std::decay_t<F>>>();
    if (owner) entry_.weak = owner->id();
  }

  // The same callback as (receiver, Method) — equal to it for Unsubscribe — but the operation is fixed
  // at compile time, which saves the member-pointer indirection on every call. For hot messages.
  template <auto Method, class R>
  static MediatorCallback Of(R* receiver) {
    MediatorCallback cb(receiver, Method);
    if (cb) cb.template Use<CallFixed<Method, R>>();
    return cb;
  }

  explicit operator bool() const { return entry_.invoke != nullptr; }
  friend bool operator==(const MediatorCallback& a, const MediatorCallback& b) {
    return detail::SameCallback(a.entry_, a.member_, b.entry_, b.member_);
  }

  // Calls the callback unless its receiver has been destroyed.
  void operator()(const T& message) const {
    if (entry_.invoke && entry_.ReceiverAlive()) call_(entry_.receiver, member_, &message);
  }

  // The parts of the registration, as the bus stores them.
  const detail::BusCallback& Entry() const { return entry_; }
  const detail::MemberBytes& Member() const { return member_; }
  // The free callable this callback owns, or nullptr for a member callback.
  const std::shared_ptr<void>& Callable() const { return callable_; }
  detail::BusCall Call() const { return call_; }

 private:
  // The single calls of the three forms, for detail::InvokeRun.
  template <class F>
  struct CallFree {
    static constexpr std::size_t kStateOffset = 0;
    static void One(void* callable, const detail::MemberBytes&, const void* message) {
      (*static_cast<F*>(callable))(*static_cast<const T*>(message));
    }
  };
  template <class R, class M>
  struct CallMember {
    static constexpr std::size_t kStateOffset = detail::OwnStateOffset<R>();
    static void One(void* receiver, const detail::MemberBytes& member, const void* message) {
      M fn;
      std::memcpy(&fn, member.bytes, sizeof(M));
      (static_cast<R*>(receiver)->*fn)(*static_cast<const T*>(message));
    }
  };
  template <auto Method, class R>
  struct CallFixed {
    static constexpr std::size_t kStateOffset = detail::OwnStateOffset<R>();
    static void One(void* receiver, const detail::MemberBytes&, const void* message) {
      (static_cast<R*>(receiver)->*Method)(*static_cast<const T*>(message));
    }
  };

  template <class Form>
  void Use() {
    entry_.invoke = &detail::InvokeRun<Form>;
    call_ = &Form::One;
  }

  template <class R, class M>
  void BindMember(R* receiver, M method) {
    if (!receiver || !method) return;
    static_assert(sizeof(M) <= sizeof(member_.bytes));
    entry_.receiver = const_cast<void*>(static_cast<const void*>(receiver));
    std::memcpy(member_.bytes, &method, sizeof(M));
    Use<CallMember<R, M>>();
    entry_.weak = detail::WeakIdOf(receiver);
  }

  detail::BusCallback entry_;
  detail::BusCall call_ = nullptr;
  detail::MemberBytes member_;      // zero for free callbacks
  std::shared_ptr<void> callable_;  // owns a free callable; copies share it
};

}  // namespace frostpick::Helpers
