#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace frostpick::Helpers {

// A plain pool of reusable instances of T, last in, first out. `allocator` makes a new instance when the
// pool is empty; `onReturnToPool` (may be empty) runs on each instance as it enters the pool. The pool
// never limits or trims itself and doesn't check for an instance pushed twice. Main thread only.
//
// Storage grows to the largest number of instances parked at once; after that Push and Pop allocate
// nothing (T permitting).
template <class T>
class RawPool {
 public:
  using Allocator = std::function<T()>;
  using ReturnAction = std::function<void(T&)>;

  // Pushes `preallocate` new instances, so onReturnToPool runs on each of them too.
  explicit RawPool(Allocator allocator, ReturnAction onReturnToPool = nullptr, int preallocate = 0)
      : allocator_(std::move(allocator)), onReturnToPool_(std::move(onReturnToPool)) {
    if (preallocate > 0) instances_.reserve(static_cast<std::size_t>(preallocate));
    for (int i = 0; i < preallocate; ++i) Push(allocator_());
  }

  // The instance pushed last, or a new one from the allocator (not tracked by the pool).
  T Pop() {
    if (instances_.empty()) return allocator_();
    T instance = std::move(instances_.back());
    instances_.pop_back();
    return instance;
  }

  void Push(T instance) {
    if (onReturnToPool_) onReturnToPool_(instance);
    instances_.push_back(std::move(instance));
  }

  int Count() const { return static_cast<int>(instances_.size()); }

 private:
  std::vector<T> instances_;
  Allocator allocator_;
  ReturnAction onReturnToPool_;
};

}  // namespace frostpick::Helpers
