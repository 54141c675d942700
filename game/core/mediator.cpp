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
    } catch (...) {
      delete copy;
      throw;
    }
    detail::Release(list);
    list = copy;
  }
  return *list;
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
    type.lone = list && list->callbacks.size() == 1 && !list->callbacks.front().callable ? list->callbacks.data()
                                                                                          : nullptr;
  }
};

}  // namespace

void Mediator::Append(std::size_t slot, const detail::BusCallback& callback) {
  if (slot >= types_.size()) types_.resize(slot + 1);
  detail::TypeEntry& type = types_[slot];
  Resync resync{type};
  Writable(type.list).callbacks.push_back(callback);
}

void Mediator::RemoveLast(std::size_t slot, const detail::BusCallback& callback) {
  if (slot >= types_.size() || !types_[slot].list) return;
  detail::TypeEntry& type = types_[slot];
  const std::vector<detail::BusCallback>& current = type.list->callbacks;
  for (std::size_t i = current.size(); i-- > 0;) {
    if (!current[i].SameAs(callback)) continue;
    Resync resync{type};
    if (current.size() == 1) {
      detail::Release(type.list);
      type.list = nullptr;
      return;
    }
    std::vector<detail::BusCallback>& callbacks = Writable(type.list).callbacks;
    callbacks.erase(callbacks.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

}  // namespace frostpick::Helpers

ENGINE_COMPONENT_NAMED(frostpick::Helpers::Mediator, engine::MonoBehaviour, "Mediator")
