#include "engine/ui/event_trigger.h"

#include "engine/core/object.h"
#include "engine/data/reflection.h"

namespace engine {

Event<const PointerEventData&>& EventTrigger::AddEntry(EventTriggerType type) {
  return entries_.emplace_back(type).callback;
}

void EventTrigger::RemoveEntries(EventTriggerType type) {
  for (Entry& e : entries_)
    if (e.eventID == type) e.removed = true;
  if (firing_ == 0) EraseRemoved();
}

void EventTrigger::EraseRemoved() {
  entries_.remove_if([](const Entry& e) { return e.removed; });
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& data) {
  const ObjectId self = id();
  ++firing_;
  // Entries added while firing wait for the next event; removed ones stay in the list, marked, until
  // the outermost firing ends, so the walk never meets a freed node.
  auto it = entries_.begin();
  for (size_t n = entries_.size(); n > 0; --n, ++it) {
    Entry& e = *it;
    if (e.removed || e.eventID != type) continue;
    e.callback.Invoke(data);
    if (!ObjectTable::IsAlive(self)) return;  // a listener destroyed the trigger at once
  }
  if (--firing_ == 0) EraseRemoved();
}

}  // namespace engine
