#pragma once
// GetComponent<T> without a dynamic_cast per look-up. Every attached component carries a dense id of
// its most-derived type. For each type T looked up, a table keeps per id what `dynamic_cast<T*>` gave
// the first time a component of that type was asked: "not a T", or where the T sits inside it (a byte
// offset from the Component base; fixed for a most-derived type, virtual bases and cross-casts to
// interfaces included). Later look-ups are an index and an add. The one dynamic_cast per (T, type) is
// what compares type names across shared libraries, so it happens once per process, not per frame.
//
// The walk over an object's components is the hot part of every GetComponent. A table is checked to
// cover every id given out once per look-up, not per component; "not a T" is the one value tested per
// component; anything to learn sends the whole look-up down a separate slow walk, so the fast walk
// calls nothing and keeps everything in registers.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// The dense id of a component's most-derived type, given out on first sight (at attach time).
uint32_t ComponentTypeId(const std::type_info& type);
// An id no type gets: it ends a walked list of ids (and is the id of a component never attached).
inline constexpr uint32_t kEndOfTypes = 0;

namespace core_detail {

// One past the highest id ComponentTypeId has given out (kEndOfTypes included).
extern uint32_t typeIdCount;

// Offsets fit 32 bits (components are not gigabytes); values no real offset takes mark the rest.
inline constexpr int32_t kUnknown = INT32_MIN;
inline constexpr int32_t kNotA = INT32_MIN + 1;
// A T whose offset happens to equal a mark above: it is cast afresh on every look-up.
inline constexpr int32_t kCastEachTime = INT32_MIN + 2;
// Entries past the highest id given out that a table is grown with.
inline constexpr uint32_t kTableRoom = 64;

// Ids up to this many have their table entries in place, so the first look-up of a type in play (a
// GetComponent only a touch makes) takes nothing from the heap; a process with more spills to a vector.
inline constexpr uint32_t kInlineIds = 256;

constexpr std::array<int32_t, kInlineIds> AllUnknown() {
  std::array<int32_t, kInlineIds> entries{};
  for (int32_t& e : entries) e = kUnknown;
  return entries;
}

template <class T>
struct Table {
  // Indexed by type id; `data` and `size` mirror `inlineEntries`, then `storage`, for the fast walk.
  // Written only off the hot path; the engine's objects live on one thread. All constant-initialised,
  // so reading needs no guard.
  static inline std::array<int32_t, kInlineIds> inlineEntries = AllUnknown();
  static inline std::vector<int32_t> storage;
  static inline int32_t* data = nullptr;
  static inline uint32_t size = 0;
};

// Table<T> grown to cover every id given out so far.
template <class T>
int32_t* Covered() {
  using Tab = Table<T>;
  if (Tab::size < typeIdCount) {
    if (typeIdCount <= kInlineIds) {
      Tab::data = Tab::inlineEntries.data();
      Tab::size = kInlineIds;
    } else {
      // With room for ids still to come: a type first attached in play (a part made from a template)
      // then finds its entry waiting, kUnknown, and the look-up learns it without growing the table.
      if (Tab::storage.empty()) Tab::storage.assign(Tab::inlineEntries.begin(), Tab::inlineEntries.end());
      Tab::storage.resize(typeIdCount + kTableRoom, kUnknown);
      Tab::data = Tab::storage.data();
      Tab::size = static_cast<uint32_t>(Tab::storage.size());
    }
  }
  return Tab::data;
}

// `c` (of type id `typeId`) as a T, from the table or learnt by the one dynamic_cast.
template <class T>
T* CastLearning(Component* c, uint32_t typeId) {
  // The end mark's entry stays kUnknown in every table: it is what stops the fast walk.
  if (typeId == kEndOfTypes) return dynamic_cast<T*>(c);
  int32_t& at = Covered<T>()[typeId];
  if (at == kUnknown) {
    at = kNotA;
    if (T* t = dynamic_cast<T*>(c)) {
      const auto offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
      at = offset > kCastEachTime && offset <= INT32_MAX ? static_cast<int32_t>(offset) : kCastEachTime;
    }
  }
  if (at == kNotA) return nullptr;
  if (at == kCastEachTime) return dynamic_cast<T*>(c);
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
}

// The walk for look-ups that have something to learn (a type first seen, a table to grow).
template <class T>
[[gnu::noinline, gnu::cold]] T* FirstComponentAsLearning(Component* const* components, const uint32_t* types,
                                                         size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (T* t = CastLearning<T>(components[i], types[i])) return t;
  return nullptr;
}

}  // namespace core_detail

// `c` as a T, or nullptr; `typeId` is c's ComponentTypeId (the caller keeps it beside the pointer).
template <class T>
T* ComponentAs(Component* c, uint32_t typeId) {
  using namespace core_detail;
  if (typeId < Table<T>::size) {
    const int32_t at = Table<T>::data[typeId];
    if (at == kNotA) return nullptr;
    if (at > kCastEachTime) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
  }
  return CastLearning<T>(c, typeId);
}

// The first of `count` components that is a T, or nullptr; `types` holds their ids followed by
// kEndOfTypes. Inlined into every caller: the walk is a few instructions, a call around it cost as much.
template <class T>
[[gnu::always_inline]] inline T* FirstComponentAs(Component* const* components, const uint32_t* types,
                                                  size_t count) {
  using namespace core_detail;
  if (Table<T>::size < typeIdCount) [[unlikely]]
    return FirstComponentAsLearning<T>(components, types, count);
  const int32_t* offsets = Table<T>::data;
  // Passing over the components that are not a T is the whole loop: one load and compare each, as the
  // end mark's entry is never kNotA.
  size_t i = 0;
  while (offsets[types[i]] == kNotA) ++i;
  if (i == count) return nullptr;
  const int32_t at = offsets[types[i]];
  if (at > kCastEachTime) [[likely]]
    return reinterpret_cast<T*>(reinterpret_cast<char*>(components[i]) + at);
  return FirstComponentAsLearning<T>(components, types, count);
}

}  // namespace engine
