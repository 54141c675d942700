#include "game/core/mediator.h"

#include "engine/core/game_object.h"

namespace frostpick::Helpers {

namespace detail {

std::size_t NextMessageSlot() {
  static std::size_t next = 0;
  return next++;
}

void Free(CallbackList* list) { delete list; }

}  // namespace detail

Mediator::~Mediator() { Dispose(); }

Mediator* Mediator::Find(std::string_view mediatorName) {
  engine::GameObject* holder = engine::GameObject::Find(mediatorName);
  return holder ? holder->GetComponent<Mediator>() : nullptr;
}

void Mediator::Dispose() {
  disposed_ = true;
  for (detail::TypeEntry& type : types_)
    if (type.list) detail::Release(type.list);
  types_.clear();
  types_.shrink_to_fit();
}

namespace {

// The list itself when nobody is dispatching it, else a fresh copy that replaces it.
detail::CallbackList& Writable(detail::CallbackList*& list) {
  if (!list) {
    list = new detail::CallbackList();
  } else if (list->holders > 1) {
    auto* copy = new detail::CallbackList();
    try {
      copy->callbacks = list->callbacks;
      copy->members = list->members;
      copy->calls = list->calls;
      copy->callables = list->callables;
    } catch (...) {
      delete copy;
      throw;
    }
    detail::Release(list);
    list = copy;
  }
  return *list;
}

// Room for one more, growing geometrically: after this, push_back cannot throw, so the arrays of a
// list never disagree.
template <class V>
void RoomForOne(V& v) {
  if (v.size() == v.capacity()) v.reserve(v.empty() ? 4 : 2 * v.size());
}

// Brings `lone` in step with the list after an edit, and drops a list left empty (by a failed append).
struct Resync {
  detail::TypeEntry& type;
  ~Resync() {
    detail::CallbackList* list = type.list;
    if (list && list->callbacks.empty()) {
      detail::Release(list);
      type.list = list = nullptr;
    }
    const bool lone = list && list->callbacks.size() == 1 && list->callables.empty();
    type.lone = lone ? list->callbacks.data() : nullptr;
    type.loneMember = lone ? list->members.data() : nullptr;
    type.loneCall = lone ? list->calls.front() : nullptr;
  }
};

}  // namespace

void Mediator::Append(std::size_t slot, const detail::BusCallback& callback, const detail::MemberBytes& member,
                      detail::BusCall call, const std::shared_ptr<void>& callable) {
  if (slot >= types_.size()) types_.resize(slot + 1);
  detail::TypeEntry& type = types_[slot];
  Resync resync{type};
  detail::CallbackList& list = Writable(type.list);
  RoomForOne(list.callbacks);
  RoomForOne(list.members);
  RoomForOne(list.calls);
  if (callable) RoomForOne(list.callables);
  list.callbacks.push_back(callback);
  list.members.push_back(member);
  list.calls.push_back(call);
  if (callable) list.callables.push_back(callable);
}

void Mediator::RemoveLast(std::size_t slot, const detail::BusCallback& callback, const detail::MemberBytes& member) {
  if (slot >= types_.size() || !types_[slot].list) return;
  detail::TypeEntry& type = types_[slot];
  const detail::CallbackList& current = *type.list;
  for (std::size_t i = current.callbacks.size(); i-- > 0;) {
    if (!detail::SameCallback(current.callbacks[i], current.members[i], callback, member)) continue;
    Resync resync{type};
    if (current.callbacks.size() == 1) {
      detail::Release(type.list);
      type.list = nullptr;
      return;
    }
    detail::CallbackList& list = Writable(type.list);
    const auto at = static_cast<std::ptrdiff_t>(i);
    list.callbacks.erase(list.callbacks.begin() + at);
    list.members.erase(list.members.begin() + at);
    list.calls.erase(list.calls.begin() + at);
    // A free callback is its callable: drop one of the references its registrations hold.
    if (member == detail::MemberBytes{})
      for (auto c = list.callables.begin(); c != list.callables.end(); ++c) {
        if (c->get() != callback.receiver) continue;
        list.callables.erase(c);
        break;
      }
    return;
  }
}

}  // namespace frostpick::Helpers

