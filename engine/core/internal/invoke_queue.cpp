#include "engine/core/internal/invoke_queue.h"

#include <algorithm>

namespace engine {

std::vector<InvokeQueue::Owner>::iterator InvokeQueue::Find(uint64_t key) {
  return std::lower_bound(owners_.begin(), owners_.end(), key, [](const Owner& o, uint64_t k) { return o.key < k; });
}

std::vector<InvokeQueue::Owner>::const_iterator InvokeQueue::Find(uint64_t key) const {
  return std::lower_bound(owners_.begin(), owners_.end(), key, [](const Owner& o, uint64_t k) { return o.key < k; });
}

void InvokeQueue::Push(const Due& d) {
  heap_.push_back(d);
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void InvokeQueue::Add(ObjectId owner, std::string name, double due, double period, std::function<void()> fn) {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Entry& e = entries_[slot];
  e.owner = owner;
  e.name = std::move(name);
  e.due = due;
  e.period = period;
  e.fn = std::move(fn);
  e.sequence = nextSequence_++;
  // Appended to the owner's chain, so a walk of it meets the calls in the order they were made.
  e.nextOfOwner = kNone;
  const uint64_t key = KeyOf(owner);
  auto it = Find(key);
  if (it == owners_.end() || it->key != key) {
    owners_.insert(it, {key, slot});
  } else {
    uint32_t last = it->first;
    while (entries_[last].nextOfOwner != kNone) last = entries_[last].nextOfOwner;
    entries_[last].nextOfOwner = slot;
  }
  ++live_;
  Push({due, e.sequence, slot});
}

void InvokeQueue::Remove(uint32_t slot) {
  Entry& e = entries_[slot];
  const uint64_t key = KeyOf(e.owner);
  auto it = Find(key);
  if (it != owners_.end() && it->key == key) {
    if (it->first == slot) {
      it->first = e.nextOfOwner;
      if (it->first == kNone) owners_.erase(it);
    } else {
      for (uint32_t at = it->first; at != kNone; at = entries_[at].nextOfOwner)
        if (entries_[at].nextOfOwner == slot) {
          entries_[at].nextOfOwner = e.nextOfOwner;
          break;
        }
    }
  }
  e.fn = nullptr;
  e.name.clear();  // keeps its room for the next name
  e.sequence = 0;
  e.nextOfOwner = kNone;
  freeSlots_.push_back(slot);
  --live_;
}

void InvokeQueue::Cancel(ObjectId owner, std::string_view name, bool all) {
  const uint64_t key = KeyOf(owner);
  auto it = Find(key);
  if (it == owners_.end() || it->key != key) return;
  uint32_t at = it->first;  // `it` goes stale once the owner's last call is removed
  while (at != kNone) {
    const uint32_t next = entries_[at].nextOfOwner;
    if (all || entries_[at].name == name) Remove(at);
    at = next;
  }
  DropStale();
}

bool InvokeQueue::Has(ObjectId owner, std::string_view name, bool any) const {
  const uint64_t key = KeyOf(owner);
  auto it = Find(key);
  if (it == owners_.end() || it->key != key) return false;
  for (uint32_t at = it->first; at != kNone; at = entries_[at].nextOfOwner)
    if (any || entries_[at].name == name) return true;
  return false;
}

void InvokeQueue::DropStale() {
  if (heap_.size() < 64 || heap_.size() < 2 * live_) return;
  std::erase_if(heap_, [this](const Due& d) { return entries_[d.slot].sequence != d.sequence; });
  std::make_heap(heap_.begin(), heap_.end(), Later);
}

void InvokeQueue::Run(double now, void (*call)(const std::function<void()>&)) {
  running_.clear();
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    const Due d = heap_.back();
    heap_.pop_back();
    if (entries_[d.slot].sequence == d.sequence) running_.push_back(d);
  }
  for (const Due& d : running_) {
    // An earlier call of this round may have cancelled this one (and a new call taken its slot).
    if (entries_[d.slot].sequence != d.sequence) continue;
    if (!ObjectTable::IsAlive(entries_[d.slot].owner)) {
      Remove(d.slot);
      continue;
    }
    // The function leaves its slot while it runs: it may cancel itself or make calls that grow the
    // arrays, and neither may destroy or move it under its own feet.
    std::function<void()> fn = std::move(entries_[d.slot].fn);
    const bool repeats = entries_[d.slot].period > 0;
    if (repeats) entries_[d.slot].due += entries_[d.slot].period;
    else Remove(d.slot);
    call(fn);
    if (!repeats) continue;
    Entry& e = entries_[d.slot];
    if (e.sequence != d.sequence) continue;  // cancelled by its own call
    e.fn = std::move(fn);
    Push({e.due, e.sequence, d.slot});
  }
}

void InvokeQueue::Clear() {
  entries_.clear();
  freeSlots_.clear();
  heap_.clear();
  running_.clear();
  owners_.clear();
  live_ = 0;
}

}  // namespace engine
