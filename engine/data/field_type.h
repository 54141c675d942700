#pragma once
// How the data layer sees the type of one serialized field: what kind of value it is and the few
// operations records, content files and Instantiate need on it, without knowing the C++ type.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/enum_names.h"
#include "engine/data/data_asset.h"
#include "engine/data/prefab.h"

namespace engine {

template <class T>
class Fields;

enum class FieldKind {
  Bool,
  Int32,
  Int64,
  Float,
  String,
  Enum,  // stored and written as its integer (also uint32_t bit masks)
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Bounds,
  Record,     // a registered plain record (a class with a static Reflect)
  List,       // std::vector of a supported type
  Array,      // std::array of a supported type
  Reference,  // Ref<T> to a GameObject or a component (T may be an interface)
  Prefab,     // engine::Prefab
  Asset,      // engine::Asset<T>, a data asset by name
};

struct ReflectedClass;

struct FieldType {
  FieldKind kind;
  std::string name;  // for messages: "32-bit integer", "list of float", ...
  void (*copy)(void* to, const void* from) = nullptr;

  // Enum: the integer and its range (the underlying type's).
  int64_t (*getInt)(const void*) = nullptr;
  void (*setInt)(void*, int64_t) = nullptr;
  int64_t minimum = 0;
  int64_t maximum = 0;
  // Enum: the named values, when the enumeration names them (enum_names.h); content files then take
  // a name or the number of a named value, and nothing else.
  std::span<const EnumValueName> names;

  // List and Array. `fixedCount` is the size of an Array.
  const FieldType* element = nullptr;
  size_t fixedCount = 0;
  size_t (*count)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;  // lists only; keeps the first elements
  void* (*at)(void*, size_t) = nullptr;

  // Record: the class of the value, looked up on first use.
  const ReflectedClass* (*record)() = nullptr;

  // Reference: the target, the object the target type finds on a GameObject (itself or its first
  // component of the type), and assignment (false when the object is not of the target type).
  Object* (*getRef)(const void*) = nullptr;
  bool (*setRef)(void*, Object*) = nullptr;
  Object* (*findOn)(GameObject&) = nullptr;

  // Asset: the asset type wanted (for messages) and assignment (false when the asset is not of that
  // type; a null target only checks, a null asset empties the field); the name of the asset held.
  const std::type_info* assetType = nullptr;
  bool (*setAsset)(void*, std::shared_ptr<const DataAsset>) = nullptr;
  std::string_view (*assetName)(const void*) = nullptr;

  // References, prefabs and lists or arrays of them: scene wiring, not values, so records leave them out.
  bool leftOutOfRecords = false;
};

namespace data_detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct RefTarget;
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};

template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {};
template <class T>
struct AssetTarget;
template <class T>
struct AssetTarget<Asset<T>> {
  using type = T;
};

template <class T>
concept Reflectable = requires(Fields<T>& f) { T::Reflect(f); };

template <class T>
void CopyValue(void* to, const void* from) {
  *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <class T>
const ReflectedClass* RecordClass();  // defined in reflection.h

std::string TypeDisplayName(const std::type_info& type);

template <class V>
FieldType MakeFieldType();

}  // namespace data_detail

// The descriptor of a field type; one per C++ type, alive for the whole process.
template <class V>
const FieldType& FieldTypeOf() {
  static const FieldType type = data_detail::MakeFieldType<V>();
  return type;
}

namespace data_detail {

template <class V>
FieldType MakeFieldType() {
  FieldType t{};
  t.copy = &CopyValue<V>;
  if constexpr (std::is_same_v<V, bool>) {
    t.kind = FieldKind::Bool, t.name = "boolean";
  } else if constexpr (std::is_same_v<V, int32_t>) {
    t.kind = FieldKind::Int32, t.name = "32-bit integer";
  } else if constexpr (std::is_same_v<V, int64_t>) {
    t.kind = FieldKind::Int64, t.name = "64-bit integer";
  } else if constexpr (std::is_same_v<V, uint32_t>) {
    // Bit masks (layers, constraints): written as their integer, like enums, in [0, 2^32 - 1].
    t.kind = FieldKind::Enum;
    t.name = "32-bit unsigned integer";
    t.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const uint32_t*>(p)); };
    t.setInt = [](void* p, int64_t v) { *static_cast<uint32_t*>(p) = static_cast<uint32_t>(v); };
    t.minimum = 0;
    t.maximum = static_cast<int64_t>(std::numeric_limits<uint32_t>::max());
  } else if constexpr (std::is_same_v<V, float>) {
    t.kind = FieldKind::Float, t.name = "number";
  } else if constexpr (std::is_same_v<V, std::string>) {
    t.kind = FieldKind::String, t.name = "string";
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    static_assert(sizeof(U) <= sizeof(int64_t) && (std::is_signed_v<U> || sizeof(U) < sizeof(int64_t)),
                  "enum fields need an underlying type that fits a 64-bit signed integer");
    t.kind = FieldKind::Enum;
    t.name = "enum " + TypeDisplayName(typeid(V));
    t.getInt = [](const void* p) { return static_cast<int64_t>(static_cast<U>(*static_cast<const V*>(p))); };
    t.setInt = [](void* p, int64_t v) { *static_cast<V*>(p) = static_cast<V>(static_cast<U>(v)); };
    t.minimum = static_cast<int64_t>(std::numeric_limits<U>::min());
    t.maximum = static_cast<int64_t>(std::numeric_limits<U>::max());
    t.names = EnumNames<V>();
  } else if constexpr (std::is_same_v<V, Vector2>) {
    t.kind = FieldKind::Vector2, t.name = "2D vector";
  } else if constexpr (std::is_same_v<V, Vector3>) {
    t.kind = FieldKind::Vector3, t.name = "3D vector";
  } else if constexpr (std::is_same_v<V, Vector4>) {
    t.kind = FieldKind::Vector4, t.name = "4D vector";
  } else if constexpr (std::is_same_v<V, Quaternion>) {
    t.kind = FieldKind::Quaternion, t.name = "quaternion";
  } else if constexpr (std::is_same_v<V, Color>) {
    t.kind = FieldKind::Color, t.name = "colour";
  } else if constexpr (std::is_same_v<V, Bounds>) {
    t.kind = FieldKind::Bounds, t.name = "bounds";
  } else if constexpr (std::is_same_v<V, Prefab>) {
    t.kind = FieldKind::Prefab, t.name = "prefab";
    t.leftOutOfRecords = true;
  } else if constexpr (IsAsset<V>::value) {
    using T = typename AssetTarget<V>::type;
    t.kind = FieldKind::Asset;
    t.name = "data asset " + TypeDisplayName(typeid(T));
    t.leftOutOfRecords = true;
    t.assetType = &typeid(T);
    t.setAsset = [](void* p, std::shared_ptr<const DataAsset> a) {
      auto typed = std::dynamic_pointer_cast<const T>(a);
      if (a && !typed) return false;
      if (p) *static_cast<V*>(p) = V(std::move(typed));
      return true;
    };
    t.assetName = [](const void* p) { return static_cast<const V*>(p)->name(); };
  } else if constexpr (IsRef<V>::value) {
    using T = typename RefTarget<V>::type;
    static_assert(std::is_base_of_v<Object, T> || std::is_polymorphic_v<T>,
                  "Ref fields point at objects, components or interfaces of components");
    t.kind = FieldKind::Reference;
    t.name = "reference to " + TypeDisplayName(typeid(T));
    t.leftOutOfRecords = true;
    t.getRef = [](const void* p) -> Object* {
      T* target = static_cast<const V*>(p)->get();
      if constexpr (std::is_base_of_v<Object, T>) return const_cast<Object*>(static_cast<const Object*>(target));
      else return dynamic_cast<Object*>(target);
    };
    t.setRef = [](void* p, Object* o) {
      T* target = o ? dynamic_cast<T*>(o) : nullptr;
      if (o && !target) return false;
      static_cast<V*>(p)->Reset(target);
      return true;
    };
    t.findOn = [](GameObject& g) -> Object* {
      if constexpr (std::is_same_v<T, GameObject>) {
        return &g;
      } else {
        T* c = g.GetComponent<T>();
        if constexpr (std::is_base_of_v<Object, T>) return c;
        else return dynamic_cast<Object*>(c);
      }
    };
  } else if constexpr (IsVector<V>::value) {
    using E = typename V::value_type;
    t.kind = FieldKind::List;
    t.element = &FieldTypeOf<E>();
    t.name = "list of " + t.element->name;
    t.leftOutOfRecords = t.element->leftOutOfRecords;
    t.count = [](const void* p) { return static_cast<const V*>(p)->size(); };
    t.resize = [](void* p, size_t n) { static_cast<V*>(p)->resize(n); };
    t.at = [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
  } else if constexpr (IsArray<V>::value) {
    using E = typename V::value_type;
    t.kind = FieldKind::Array;
    t.element = &FieldTypeOf<E>();
    t.fixedCount = std::tuple_size_v<V>;
    t.name = "array of " + std::to_string(t.fixedCount) + " " + t.element->name;
    t.leftOutOfRecords = t.element->leftOutOfRecords;
    t.count = [](const void*) { return std::tuple_size_v<V>; };
    t.at = [](void* p, size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
  } else if constexpr (Reflectable<V>) {
    static_assert(std::is_default_constructible_v<V> && std::is_copy_assignable_v<V>,
                  "record fields need a default constructor and copy assignment");
    t.kind = FieldKind::Record;
    t.name = "record " + TypeDisplayName(typeid(V));
    t.record = &RecordClass<V>;
  } else {
    static_assert(sizeof(V) == 0,
                  "unsupported field type: use bool, int32_t, int64_t, uint32_t, float, std::string, an enum, a vector type, "
                  "Quaternion, Color, Bounds, Ref<T>, Prefab, Asset<T>, std::vector/std::array of these, or a record with a "
                  "static Reflect");
  }
  return t;
}

}  // namespace data_detail
}  // namespace engine
