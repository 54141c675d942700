#include "game/core/mediator.h"

#include "engine/core/game_object.h"

namespace Kelvo::Helpers {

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
  for (detail::CallbackList*& list : lists_) {
    if (list) detail::Release(list);
    list = nullptr;
  }
  lists_.clear();
  lists_.shrink_to_fit();
}

detail::CallbackList*& Mediator::ListFor(std::size_t slot) {
  if (slot >= lists_.size()) lists_.resize(slot + 1, nullptr);
  return lists_[slot];
}

detail::CallbackList& Mediator::Writable(detail::CallbackList*& list) {
  if (!list) {
    list = new detail::CallbackList();
  } else if (list->holders > 1) {
    auto* copy = new detail::CallbackList();
    copy->callbacks = list->callbacks;
    detail::Release(list);
    list = copy;
  }
  return *list;
}

void Mediator::RemoveLast(std::size_t slot, const detail::BusCallback& callback) {
  if (slot >= lists_.size() || !lists_[slot]) return;
  const std::vector<detail::BusCallback>& current = lists_[slot]->callbacks;
  for (std::size_t i = current.size(); i-- > 0;) {
    if (!current[i].SameAs(callback)) continue;
    if (current.size() == 1) {
      detail::Release(lists_[slot]);
      lists_[slot] = nullptr;
      return;
    }
    std::vector<detail::BusCallback>& callbacks = Writable(lists_[slot]).callbacks;
    callbacks.erase(callbacks.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

}  // namespace Kelvo::Helpers

ENGINE_COMPONENT_NAMED(Kelvo::Helpers::Mediator, engine::MonoBehaviour, "Mediator")
