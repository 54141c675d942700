#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "game/core/errors.h"
#include "game/core/mediator_callback.h"
#include "game/core/message.h"

namespace frostpick::Helpers {

namespace detail {

// A process-wide small integer per message type, handed out when the type is first subscribed: the
// bus's registry is a vector indexed by it. A plain constant-initialised variable (no guard), so that
// Post reads it in one load; main thread only, like the bus.
inline constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
std::size_t NextMessageSlot();
template <class T>
struct MessageSlotOf {
  static inline std::size_t value = kNoSlot;
};
template <class T>
std::size_t MessageSlot() {
  std::size_t& slot = MessageSlotOf<T>::value;
  if (slot == kNoSlot) slot = NextMessageSlot();
  return slot;
}

// The callbacks of one message type. Shared, copy-on-write, between the bus and every dispatch in
// progress: a Post holds the list it started with, so a callback that subscribes or unsubscribes
// changes the list for the next Post only. Main thread only, so the count is a plain integer.
struct CallbackList {
  int holders = 1;
  std::vector<BusCallback> callbacks;  // in registration order: all that a dispatch reads...
  std::vector<MemberBytes> members;    // ...but for the member functions' bytes, index for index
  std::vector<BusCall> calls;          // ...and their calls one by one, for the lone path
  std::vector<std::shared_ptr<void>> callables;  // the free callables the registrations own, any order
};
void Free(CallbackList* list);
inline void Release(CallbackList* list) {
  if (--list->holders == 0) Free(list);
}

// The registry's entry for one message type.
struct TypeEntry {
  CallbackList* list = nullptr;  // nullptr: the type has no entry
  // The list's only callback, when it has exactly one and that one is a member callback; else nullptr.
  // Post calls it straight away, holding nothing: there is nothing after it for a change to the list
  // to affect, and a member invoker has read all it needs from the entry before the receiver runs, so
  // the receiver may unsubscribe, subscribe or destroy the bus. (A free callback owns its callable,
  // which the list must keep alive while it runs.) Kept in step with every edit of the list.
  const BusCallback* lone = nullptr;
  const MemberBytes* loneMember = nullptr;
  BusCall loneCall = nullptr;
};

}  // namespace detail

// The typed publish/subscribe bus of a scene: one component on the scene object named "Mediator".
//
// Subscribers register a callback for exactly one message type T; Post<T> calls every callback of T in
// registration order, synchronously. The key is the exact type: a message posted as a derived type
// does not reach the subscribers of its base. Posting allocates nothing.
//
// Lifetime: live from construction until Dispose() or the destruction of the component (or its
// object); after that Subscribe, Unsubscribe and Post do nothing, so components that tear down after
// the bus don't fail. Subscriptions are never dropped automatically, but a callback whose receiver
// has been destroyed is skipped.
class Mediator : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kDefaultName = "Mediator";
  // No designer fields: scene files place the bus as {"type": "Mediator"}.
  static void Reflect(engine::Fields<Mediator>&) {}

  Mediator() = default;
  ~Mediator() override;

  // Appends `callback` to the list of T; the same callback may be registered several times and is then
  // called once per registration. Throws ArgumentMissingError("callback") for a missing callback on a
  // live bus.
  template <class T>
  void Subscribe(const MediatorCallback<T>& callback) {
    if (disposed_) return;
    if (!callback) throw ArgumentMissingError("callback");
    Append(detail::MessageSlot<T>(), callback.Entry(), callback.Member(), callback.Call(), callback.Callable());
  }

  // Removes the last registration equal to `callback` (none if it isn't registered); the entry of T
  // goes away with its last callback. Throws ArgumentMissingError("callback") on a live bus.
  template <class T>
  void Unsubscribe(const MediatorCallback<T>& callback) {
    if (disposed_) return;
    if (!callback) throw ArgumentMissingError("callback");
    RemoveLast(detail::MessageSlot<T>(), callback.Entry(), callback.Member());
  }

  // Calls every callback of T, in registration order, with `message`. A type nobody subscribed to is
  // dropped silently. An exception from a callback ends the dispatch and reaches the caller.
  // The bus may be destroyed by a callback: nothing of it is touched once the dispatch has begun.
  template <class T>
  void Post(const T& message) {
    static_assert(std::is_base_of_v<Message, T>, "bus messages derive from Helpers::Message");
    // A disposed bus has an empty registry, so this bound also turns Posts away once it is inert.
    const std::size_t slot = detail::MessageSlotOf<T>::value;  // kNoSlot until first subscribed
    if (slot >= types_.size()) return;
    const detail::TypeEntry& type = types_[slot];
    if (const detail::BusCallback* only = type.lone) [[likely]] {
      if (only->ReceiverAlive()) [[likely]]
        type.loneCall(only->receiver, *type.loneMember, &message);
      return;
    }
    if (type.list) DispatchHeld(type.list, &message);
  }

  // Finds the bus on the active scene object named `mediatorName` and posts there. Returns the bus
  // found (valid until the end of the frame at least), or nullptr, in which case the message is
  // dropped silently. (The instance operation already owns the name Post.)
  template <class T>
  static Mediator* PostInScene(const T& message, std::string_view mediatorName = kDefaultName) {
    Mediator* bus = Find(mediatorName);
    if (bus) bus->Post(message);
    return bus;
  }

  // The Mediator component of the first active scene object with this name, or nullptr.
  static Mediator* Find(std::string_view mediatorName = kDefaultName);

  // Makes the bus inert for good and drops the registry.
  void Dispose();
  bool Disposed() const { return disposed_; }

  // Whether T has an entry in the registry (it has one exactly while it has callbacks).
  template <class T>
  bool HasSubscribers() const {
    return SubscriberCount<T>() > 0;
  }
  template <class T>
  std::size_t SubscriberCount() const {
    const std::size_t slot = detail::MessageSlotOf<T>::value;
    return slot < types_.size() && types_[slot].list ? types_[slot].list->callbacks.size() : 0;
  }

  void OnDestroy() override { Dispose(); }

 private:
  void Append(std::size_t slot, const detail::BusCallback& callback, const detail::MemberBytes& member,
              detail::BusCall call, const std::shared_ptr<void>& callable);
  void RemoveLast(std::size_t slot, const detail::BusCallback& callback, const detail::MemberBytes& member);
  // Every other case holds the list as a snapshot for the whole dispatch.
  static void DispatchHeld(detail::CallbackList* list, const void* message) {
    // The hold keeps this dispatch's snapshot alive whatever the callbacks do to the bus, and with it
    // the callables that free callbacks own.
    struct Hold {
      detail::CallbackList* list;
      explicit Hold(detail::CallbackList* l) : list(l) { ++list->holders; }
      ~Hold() { detail::Release(list); }
      Hold(const Hold&) = delete;
      Hold& operator=(const Hold&) = delete;
    } hold(list);
    // A held list is never edited, so its bounds can stay in registers across the calls.
    const detail::BusCallback* const first = list->callbacks.data();
    const detail::BusCallback* const end = first + list->callbacks.size();
    const detail::MemberBytes* const members = list->members.data();
    for (const detail::BusCallback* c = first; c != end;) c = c->invoke(c, end, members + (c - first), message);
  }

  // Indexed by message slot.
  std::vector<detail::TypeEntry> types_;
  bool disposed_ = false;
};

}  // namespace frostpick::Helpers
