#pragma once
// GetComponent<T> without a dynamic_cast per look-up. Every attached component carries a dense id of
// its most-derived type. For each type T looked up, a table keeps per id what `dynamic_cast<T*>` gave
// the first time a component of that type was asked: "not a T", or where the T sits inside it (a byte
// offset from the Component base; fixed for a most-derived type, virtual bases and cross-casts to
// interfaces included). Later look-ups are an index and an add. The one dynamic_cast per (T, type) is
// what compares type names across shared libraries, so it happens once per process, not per frame.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// The dense id of a component's most-derived type, given out on first sight (at attach time).
uint32_t ComponentTypeId(const std::type_info& type);

namespace component_cast_detail {

// Offsets fit 32 bits (components are not gigabytes); two values no offset takes mark the rest.
inline constexpr int32_t kUnknown = INT32_MIN;
inline constexpr int32_t kNotA = INT32_MIN + 1;

template <class T>
struct Table {
  // Indexed by type id. Written only on the first look-up of a (T, type); the engine's objects live on
  // one thread.
  static inline std::vector<int32_t> offsets;
};

template <class T>
int32_t Learn(Component* c, uint32_t typeId) {
  auto& offsets = Table<T>::offsets;
  if (offsets.size() <= typeId) offsets.resize(typeId + 1, kUnknown);
  T* t = dynamic_cast<T*>(c);
  const int32_t at =
      t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)) : kNotA;
  offsets[typeId] = at;
  return at;
}

template <class T>
T* Apply(Component* c, int32_t at) {
  return at == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
}

}  // namespace component_cast_detail

// `c` as a T, or nullptr; `typeId` is c's ComponentTypeId (the caller keeps it beside the pointer).
template <class T>
T* ComponentAs(Component* c, uint32_t typeId) {
  using namespace component_cast_detail;
  const auto& offsets = Table<T>::offsets;
  int32_t at = typeId < offsets.size() ? offsets[typeId] : kUnknown;
  if (at == kUnknown) [[unlikely]]
    at = Learn<T>(c, typeId);
  return Apply<T>(c, at);
}

// The first of `count` components (with their type ids) that is a T, or nullptr. The table is read
// once for the whole walk.
template <class T, class Owner>
T* FirstComponentAs(const Owner* components, const uint32_t* types, size_t count) {
  using namespace component_cast_detail;
  const int32_t* offsets = Table<T>::offsets.data();
  size_t known = Table<T>::offsets.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t type = types[i];
    int32_t at = type < known ? offsets[type] : kUnknown;
    if (at == kUnknown) [[unlikely]] {
      at = Learn<T>(components[i].get(), type);
      offsets = Table<T>::offsets.data();
      known = Table<T>::offsets.size();
    }
    if (at != kNotA) return reinterpret_cast<T*>(reinterpret_cast<char*>(components[i].get()) + at);
  }
  return nullptr;
}

}  // namespace engine
