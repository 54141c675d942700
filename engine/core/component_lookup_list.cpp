/*
 * Keeps ids and pointers in step while moving between inline arrays and vectors: up to six entries
 * sit inline, and from the seventh on all of them sit in the vectors. Each edit leaves kEndOfTypes
 * after the last id, which the look-up walk relies on to stop.
 */
#include "engine/core/component_lookup_list.h"

#include <algorithm>

namespace engine {

void ComponentLookupList::PushBack(Component* component, uint32_t type) {
  if (size_ < kInline) {
    inlineTypes_[size_] = type;
    inlineComponents_[size_] = component;
    ++size_;
    return;
  }
  if (size_ == kInline) {
    spillTypes_.assign(inlineTypes_, inlineTypes_ + kInline);
    spillComponents_.assign(inlineComponents_, inlineComponents_ + kInline);
  } else {
    spillTypes_.pop_back();  // the end mark
  }
  spillTypes_.push_back(type);
  spillTypes_.push_back(kEndOfTypes);
  spillComponents_.push_back(component);
  ++size_;
}

void ComponentLookupList::Erase(size_t index) {
  --size_;
  // size_ is already the new count here: erasing index 1 of 3 moves slot 2 down and then clears
  // slot 2.
  if (size_ < kInline) {
    std::copy(inlineTypes_ + index + 1, inlineTypes_ + size_ + 1, inlineTypes_ + index);
    std::copy(inlineComponents_ + index + 1, inlineComponents_ + size_ + 1, inlineComponents_ + index);
    inlineTypes_[size_] = kEndOfTypes;
    inlineComponents_[size_] = nullptr;
    return;
  }
  const auto at = static_cast<std::ptrdiff_t>(index);
  spillTypes_.erase(spillTypes_.begin() + at);
  spillComponents_.erase(spillComponents_.begin() + at);
  if (size_ == kInline) {  // back to fitting inline
    std::copy(spillComponents_.begin(), spillComponents_.end(), inlineComponents_);
    // Only the six ids are copied; slot 6 of inlineTypes_ is never given a type, so it still ends
    // the list.
    std::copy(spillTypes_.begin(), spillTypes_.begin() + kInline, inlineTypes_);
    spillTypes_.clear();
    spillComponents_.clear();
  }
}

void ComponentLookupList::Clear() {
  size_ = 0;
  std::fill(std::begin(inlineTypes_), std::end(inlineTypes_), kEndOfTypes);
  std::fill(std::begin(inlineComponents_), std::end(inlineComponents_), nullptr);
  spillTypes_.clear();
  spillComponents_.clear();
}

}  // namespace engine
