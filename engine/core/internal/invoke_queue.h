#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// The named calls of one world (Invoke, InvokeRepeating). A frame touches only the calls that are due:
// they wait in a heap ordered by due time, then by the order they were made, and each owner's calls are
// chained together, so cancelling an owner's calls (every destroyed behaviour does) looks at those
// alone. Nothing here allocates once its arrays have grown to the peak the scene reached.
class InvokeQueue {
 public:
  void Add(ObjectId owner, std::string name, double due, double period, std::function<void()> fn);
  // Every call of `owner`, or those named `name`.
  void Cancel(ObjectId owner, std::string_view name, bool all);
  bool Has(ObjectId owner, std::string_view name, bool any) const;
  // Makes every call due at `now`, each at most once (a repeating one is due again `period` after its
  // last due time); calls made meanwhile wait for the next Run. A one-shot call is no longer pending
  // while it runs; a repeating one is. `call` runs the function (and deals with what it throws).
  void Run(double now, void (*call)(const std::function<void()>&));
  void Clear();
  size_t pending() const { return live_; }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Entry {
    ObjectId owner;
    std::string name;
    double due = 0;
    double period = 0;
    std::function<void()> fn;
    uint64_t sequence = 0;        // 0: a free slot
    uint32_t nextOfOwner = kNone;  // the owner's chain
  };
  struct Due {
    double due;
    uint64_t sequence;  // tells a heap item whose slot was cancelled (and perhaps reused) from a live one
    uint32_t slot;
  };
  struct Owner {
    uint64_t key;
    uint32_t first;
  };
  static uint64_t KeyOf(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
  static bool Later(const Due& a, const Due& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
  }
  std::vector<Owner>::iterator Find(uint64_t key);
  std::vector<Owner>::const_iterator Find(uint64_t key) const;
  void Push(const Due& d);
  // Takes `slot` off its owner's chain and frees it.
  void Remove(uint32_t slot);
  // Drops heap items of cancelled calls once they outnumber the live ones.
  void DropStale();

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Due> heap_;
  std::vector<Due> running_;
  std::vector<Owner> owners_;  // sorted by key
  uint64_t nextSequence_ = 1;
  size_t live_ = 0;
};

}  // namespace engine
