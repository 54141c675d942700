#pragma once
#include <list>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_event_handlers.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

// Canvas UI listener lists by event kind. An object with an EventTrigger handles every kind, so it
// takes presses that land on it or on its children even with no entries.
class EventTrigger final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                           public IPointerClickHandler {
 public:
  // Registered without fields: content places it, code adds the entries.
  struct Entry {
    explicit Entry(EventTriggerType type) : eventID(type) {}
    EventTriggerType eventID;
    Event<const PointerEventData&> callback;
    bool removed = false;  // removed while firing; erased when the firing ends
  };

  // A new entry for `type`, after the existing ones; the reference stays valid until the entry is
  // removed or the trigger destroyed.
  Event<const PointerEventData&>& AddEntry(EventTriggerType type);
  void RemoveEntries(EventTriggerType type);
  // Entries marked removed are skipped by Fire.
  std::list<Entry>& entries() { return entries_; }

  void OnPointerDown(const PointerEventData& data) override { Fire(EventTriggerType::PointerDown, data); }
  void OnPointerUp(const PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
  void OnPointerClick(const PointerEventData& data) override { Fire(EventTriggerType::PointerClick, data); }

 private:
  void Fire(EventTriggerType type, const PointerEventData& data);
  void EraseRemoved();
  std::list<Entry> entries_;  // a list keeps entries in place as others come and go
  int firing_ = 0;
};

}  // namespace engine
