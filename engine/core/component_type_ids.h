#pragma once
// The ComponentTypeId of each of an object's components, in the order they were attached. A look-up
// walks these and nothing else until it finds its type, so the usual handful live inside the object,
// beside the vector of components, rather than behind one more pointer; more spill into a vector.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ComponentTypeIds {
 public:
  ComponentTypeIds() = default;
  ComponentTypeIds(const ComponentTypeIds&) = delete;
  ComponentTypeIds& operator=(const ComponentTypeIds&) = delete;

  const uint32_t* data() const { return size_ <= kInline ? inline_ : spill_.data(); }
  size_t size() const { return size_; }
  uint32_t operator[](size_t i) const { return data()[i]; }

  void PushBack(uint32_t id) {
    if (size_ < kInline) {
      inline_[size_++] = id;
      return;
    }
    if (size_ == kInline) spill_.assign(inline_, inline_ + kInline);
    spill_.push_back(id);
    ++size_;
  }
  void Erase(size_t i) {
    if (size_ <= kInline) {
      for (size_t k = i + 1; k < size_; ++k) inline_[k - 1] = inline_[k];
    } else {
      spill_.erase(spill_.begin() + static_cast<std::ptrdiff_t>(i));
      if (size_ - 1 == kInline)
        for (size_t k = 0; k < kInline; ++k) inline_[k] = spill_[k];
    }
    --size_;
  }
  void Clear() {
    size_ = 0;
    spill_.clear();
  }

 private:
  static constexpr uint32_t kInline = 7;
  uint32_t size_ = 0;
  uint32_t inline_[kInline] = {};
  std::vector<uint32_t> spill_;  // every id, once there are more than kInline
};

}  // namespace engine
