#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/random.h"

// Picking, wrapping and visiting elements of sequences (any forward range: vectors, arrays, lists).
// Sequences are taken by reference and must outlive the views returned here.
namespace frostpick::Helpers::IEnumerableTools {

template <class R>
concept Sequence = std::ranges::forward_range<R> && std::is_lvalue_reference_v<std::ranges::range_reference_t<R>>;

template <Sequence R>
int32_t CountOf(R& source) {
  return static_cast<int32_t>(std::ranges::distance(source));
}

// The element at a uniformly random position (the engine's random generator). `source` must not be
// empty.
template <Sequence R>
std::ranges::range_reference_t<R> GetRandomElement(R& source) {
  const int32_t count = CountOf(source);
  ENGINE_ASSERT(count > 0, "GetRandomElement needs a non-empty sequence");
  return *std::ranges::next(std::ranges::begin(source), engine::Random::Range(0, count));
}

// Up to `elementsCount` distinct elements of a sequence in random order, drawn anew each time the
// result is enumerated (each begin()): every element gets a random key in 0..n-1, the elements are
// stably ordered by key and the first `elementsCount` are handed out.
template <Sequence R>
class RandomElements {
 public:
  using Element = std::remove_reference_t<std::ranges::range_reference_t<R>>;

  class iterator {
   public:
    using value_type = std::remove_cv_t<Element>;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(std::shared_ptr<const std::vector<Element*>> picked, size_t at) : picked_(std::move(picked)), at_(at) {}
    Element& operator*() const { return *(*picked_)[at_]; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) {
      return a.Remaining() == b.Remaining();
    }

   private:
    size_t Remaining() const { return picked_ ? picked_->size() - at_ : 0; }
    std::shared_ptr<const std::vector<Element*>> picked_;
    size_t at_ = 0;
  };

  RandomElements(R& source, int32_t elementsCount) : source_(&source), count_(elementsCount) {}

  iterator begin() const {
    struct Keyed {
      int32_t key;
      Element* element;
    };
    std::vector<Keyed> keyed;
    for (auto& e : *source_) keyed.push_back({engine::Random::Range(0, CountOf(*source_)), &e});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    auto picked = std::make_shared<std::vector<Element*>>();
    const size_t take = std::min(keyed.size(), static_cast<size_t>(std::max(count_, 0)));
    for (size_t i = 0; i < take; ++i) picked->push_back(keyed[i].element);
    return iterator(std::move(picked), 0);
  }
  iterator end() const { return iterator(); }

 private:
  R* source_;
  int32_t count_;
};

template <Sequence R>
RandomElements<R> GetRandomElements(R& list, int32_t elementsCount) {
  return RandomElements<R>(list, elementsCount);
}

// A lazy pass-through: while the result is enumerated, `action` runs on each element just before that
// element is handed out (when the iterator is dereferenced). A missing action hands elements out as
// they are. Nothing runs until enumeration; each enumeration runs the action again.
template <Sequence R>
class DoView {
 public:
  using Reference = std::ranges::range_reference_t<R>;
  using Action = std::function<void(Reference)>;

  class iterator {
   public:
    using Base = std::ranges::iterator_t<R>;
    using value_type = std::iter_value_t<Base>;
    using difference_type = std::iter_difference_t<Base>;
    iterator() = default;
    iterator(Base at, const Action* action) : at_(at), action_(action) {}
    Reference operator*() const {
      if (action_ && *action_) (*action_)(*at_);
      return *at_;
    }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

   private:
    Base at_{};
    const Action* action_ = nullptr;
  };

  DoView(R& source, Action action) : source_(&source), action_(std::move(action)) {}
  iterator begin() const { return iterator(std::ranges::begin(*source_), &action_); }
  iterator end() const { return iterator(std::ranges::end(*source_), &action_); }

 private:
  R* source_;
  Action action_;
};

template <Sequence R>
DoView<R> Do(R& enumerable, typename DoView<R>::Action action) {
  return DoView<R>(enumerable, std::move(action));
}

// Runs `action` on each element, in order, at once. Nothing happens if either argument is missing.
template <Sequence R, class F>
void ForEach(R& enumerable, F&& action) {
  if constexpr (std::is_constructible_v<bool, F&>) {
    if (!static_cast<bool>(action)) return;
  }
  for (auto& e : enumerable) action(e);
}
template <Sequence R, class F>
void ForEach(R* enumerable, F&& action) {
  if (enumerable) ForEach(*enumerable, std::forward<F>(action));
}

// `i` taken modulo the sequence's count into 0..count-1 (-1 gives count-1). The count must be >= 1.
template <Sequence R>
int32_t GetWrappedIndex(R& enumerable, int32_t i) {
  const int64_t count = CountOf(enumerable);
  ENGINE_ASSERT(count >= 1, "GetWrappedIndex needs a non-empty sequence");
  return static_cast<int32_t>(((static_cast<int64_t>(i) % count) + count) % count);
}

template <Sequence R>
std::ranges::range_reference_t<R> GetWrappedElement(R& enumerable, int32_t i) {
  return *std::ranges::next(std::ranges::begin(enumerable), GetWrappedIndex(enumerable, i));
}

}  // namespace frostpick::Helpers::IEnumerableTools
