#pragma once
// What GetComponent walks: each of an object's components (in attach order) with its ComponentTypeId.
// The object's vector of owners stays the one that owns them; this is the look-up's copy, laid out for
// it: the usual handful of type ids and pointers live inside the object, the ids first and within one
// cache line, so a look-up touches no memory but the object and the one table of its type. The ids end
// with kEndOfTypes, which no table marks "not a T", so the walk needs no count check per component.
// More than kInline components spill into vectors.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component_cast.h"

namespace engine {

class alignas(64) ComponentLookupList {
 public:
  ComponentLookupList() = default;
  ComponentLookupList(const ComponentLookupList&) = delete;
  ComponentLookupList& operator=(const ComponentLookupList&) = delete;

  size_t size() const { return size_; }
  // size() ids, then kEndOfTypes.
  const uint32_t* types() const { return size_ <= kInline ? inlineTypes_ : spillTypes_.data(); }
  Component* const* components() const { return size_ <= kInline ? inlineComponents_ : spillComponents_.data(); }

  void PushBack(Component* component, uint32_t type);
  void Erase(size_t index);
  void Clear();

 private:
  static constexpr uint32_t kInline = 6;
  uint32_t size_ = 0;
  uint32_t inlineTypes_[kInline + 1] = {};  // kEndOfTypes past the last
  Component* inlineComponents_[kInline] = {};
  // All of them once there are more than kInline (the ids again followed by kEndOfTypes).
  std::vector<uint32_t> spillTypes_;
  std::vector<Component*> spillComponents_;
};

static_assert(kEndOfTypes == 0, "unused inline slots read as the end mark");

}  // namespace engine
