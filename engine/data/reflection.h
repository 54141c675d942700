#pragma once
// One registration per component type and per plain record type: its name, base, factory, execution
// order and serialized fields (declaration order, base class first). Records, content files,
// Instantiate and the inspector all read this one registry.
//
// Registering a component, next to its class:
//
//   class Pickaxe : public engine::MonoBehaviour {
//    public:
//     static void Reflect(engine::Fields<Pickaxe>& f);
//    private:
//     int32_t level_ = 1;
//   };
//   // pickaxe.cpp
//   void Pickaxe::Reflect(engine::Fields<Pickaxe>& f) { f.Progress("level", &Pickaxe::level_); }
//   // the module's <folder>_components.cpp, called once at start-up
//   RegisterComponent<Pickaxe, engine::MonoBehaviour>("Pickaxe");
//
// A plain record (a struct used as a field) has a Reflect too, and RegisterRecord<Type>(name) names it.
// Each library's types are registered by an explicit call (RegisterPhysicsComponents(), ...) rather than
// by static objects, which a static library would drop. The ENGINE_COMPONENT family of macros is for a
// program's own types (a test's probe components), compiled into the program itself.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/component_hooks.h"
#include "engine/data/data_asset.h"
#include "engine/data/field_type.h"

namespace engine {

class GameObject;

// Field flags. A field without kDesigner or kHidden is still serialized; the flags only tell tools.
enum FieldFlags : unsigned {
  kDesigner = 1u << 0,  // set by the level designer in content files; shown by the inspector
  kHidden = 1u << 1,    // serialized, but not shown to designers
  kProgress = 1u << 2,  // saved progress (GameProgressField); always hidden
};

struct ReflectedField {
  std::string name;
  const FieldType* type = nullptr;
  unsigned flags = 0;
  // The field inside an object of the class that declares it.
  std::function<void*(void*)> address;

  void* In(void* object) const { return address(object); }
  const void* In(const void* object) const { return address(const_cast<void*>(object)); }
  bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

struct ReflectedClass {
  std::string name;
  const std::type_info* type = nullptr;
  const std::type_info* baseType = nullptr;  // nullptr for a root
  void* (*toBase)(void*) = nullptr;          // this class's object -> its base part
  std::vector<ReflectedField> fields;        // declared by this class, in order
  bool isComponent = false;
  // Components only. `create` is nullptr for abstract types.
  std::unique_ptr<Component> (*create)() = nullptr;
  void* (*fromComponent)(Component*) = nullptr;
  unsigned hooks = 0;
  int executionOrder = 0;
  // Data assets only (ENGINE_DATA_ASSET): a fresh asset of the type and its part of this class.
  bool isAsset = false;
  std::shared_ptr<DataAsset> (*createAsset)() = nullptr;
  void* (*fromAsset)(DataAsset*) = nullptr;
  // The components the type requires on its object (see engine/core/required_components.h): adds the
  // missing ones; names the first missing one ("" when none is).
  void (*addRequired)(GameObject&) = nullptr;
  std::string (*missingRequired)(const GameObject&) = nullptr;

  // The registered base class, or nullptr (engine bases such as MonoBehaviour have no fields).
  const ReflectedClass* Base() const;
  // Every serialized field, base class fields first, with the address inside `object` (an object of
  // this class, e.g. from fromComponent).
  void ForEachField(void* object, const std::function<void(const ReflectedField&, void*)>& fn) const;
  void ForEachField(const void* object, const std::function<void(const ReflectedField&, const void*)>& fn) const;
  // Names of the fields that carry every flag of `flags`, base class first.
  std::vector<std::string> FieldNames(unsigned flags) const;
};

// The registry. Lookups are by the name used in content files or by the C++ type.
class Reflection {
 public:
  static const ReflectedClass* Find(std::string_view name);
  static const ReflectedClass* Find(const std::type_info& type);
  // The class of the component's dynamic type, or nullptr when that type is not registered.
  static const ReflectedClass* Of(const Component& component);
  static std::vector<const ReflectedClass*> All();

  // Creates (once) the entry of T and fills its fields from T::Reflect when it has one.
  template <class T>
  static ReflectedClass& Entry();
  // Gives a registered class its name; refuses (asserts) a name already taken by another type.
  static void SetName(ReflectedClass& entry, std::string name);

 private:
  static ReflectedClass* FindMutable(const std::type_info& type);
  static ReflectedClass& Insert(const std::type_info& type);
};

// Adds a component by its registered name, with the components its type requires that the object lacks
// (added first). nullptr when the name is unknown or the type is abstract. On an object active in the
// hierarchy it wakes at once.
Component* AddComponentByName(GameObject& object, std::string_view typeName);

// The builder a class's Reflect receives. Fields are kept in the order they are added.
template <class T>
class Fields {
 public:
  explicit Fields(ReflectedClass& entry) : entry_(entry) {}

  // A designer-set field (public in spirit: set by content files, shown by the inspector).
  template <class V>
  Fields& Field(std::string name, V T::*member, unsigned flags = kDesigner) {
    ReflectedField f;
    f.name = std::move(name);
    f.type = &FieldTypeOf<V>();
    f.flags = (flags & kProgress) ? (flags | kHidden) & ~unsigned(kDesigner) : flags;
    f.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
    entry_.fields.push_back(std::move(f));
    return *this;
  }
  // Serialized but not shown to designers.
  template <class V>
  Fields& Hidden(std::string name, V T::*member) {
    return Field(std::move(name), member, kHidden);
  }
  // Saved progress (GameProgressField): serialized, hidden, listed by FieldNames(kProgress).
  template <class V>
  Fields& Progress(std::string name, V T::*member) {
    return Field(std::move(name), member, kProgress);
  }

 private:
  ReflectedClass& entry_;
};

template <class T>
ReflectedClass& Reflection::Entry() {
  if (ReflectedClass* existing = FindMutable(typeid(T))) return *existing;
  ReflectedClass& entry = Insert(typeid(T));
  entry.name = data_detail::TypeDisplayName(typeid(T));
  if constexpr (data_detail::Reflectable<T>) {
    Fields<T> fields(entry);
    T::Reflect(fields);
  }
  return entry;
}

namespace data_detail {

template <class T>
const ReflectedClass* RecordClass() {
  static const ReflectedClass* entry = &Reflection::Entry<T>();
  return entry;
}

}  // namespace data_detail

// Registers T (a component) under `name` with its base. Use through RegisterComponent.
template <class T, class Base>
struct ComponentRegistration {
  explicit ComponentRegistration(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "ENGINE_COMPONENT takes component types");
    static_assert(std::is_base_of_v<Base, T>, "the base given to ENGINE_COMPONENT must be a base of the type");
    ReflectedClass& entry = Reflection::Entry<T>();
    Reflection::SetName(entry, std::move(name));
    entry.isComponent = true;
    if constexpr (!std::is_same_v<T, Base>) {
      entry.baseType = &typeid(Base);
      entry.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    entry.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      entry.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    entry.hooks = HookMaskOf<T>();
    entry.executionOrder = ExecutionOrderOf<T>();
    entry.addRequired = [](GameObject& g) { AddRequiredComponents<T>(g); };
    entry.missingRequired = [](const GameObject& g) { return MissingRequiredComponent<T>(g); };
  }
};

// Registers T (a data asset type, data_asset.h) under `name`. Use through ENGINE_DATA_ASSET.
template <class T>
struct DataAssetRegistration {
  explicit DataAssetRegistration(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                  "ENGINE_DATA_ASSET takes default-constructible types derived from DataAsset");
    ReflectedClass& entry = Reflection::Entry<T>();
    Reflection::SetName(entry, std::move(name));
    entry.isAsset = true;
    entry.createAsset = []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); };
    entry.fromAsset = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
  }
};

// Registers T (a plain record, optionally derived from another record) under `name`.
template <class T, class Base = T>
struct RecordRegistration {
  explicit RecordRegistration(std::string name) {
    ReflectedClass& entry = Reflection::Entry<T>();
    Reflection::SetName(entry, std::move(name));
    if constexpr (!std::is_same_v<T, Base>) {
      static_assert(std::is_base_of_v<Base, T>, "the base given to ENGINE_RECORD_DERIVED must be a base of the type");
      entry.baseType = &typeid(Base);
      entry.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
  }
};

// Registers T (a component) under `name` with its base; again with the same name changes nothing.
template <class T, class Base>
void RegisterComponent(std::string name) {
  ComponentRegistration<T, Base>{std::move(name)};
}
// Registers T (a plain record, optionally derived from the record Base) under `name`.
template <class T, class Base = T>
void RegisterRecord(std::string name) {
  RecordRegistration<T, Base>{std::move(name)};
}
// Registers T (a data asset type) under `name`, the "type" asset files give.
template <class T>
void RegisterDataAsset(std::string name) {
  DataAssetRegistration<T>{std::move(name)};
}

}  // namespace engine

#define ENGINE_DATA_CONCAT_(a, b) a##b
#define ENGINE_DATA_CONCAT(a, b) ENGINE_DATA_CONCAT_(a, b)

// In the component's .cpp: registers it under its class name (or `name`) with its base class.
#define ENGINE_COMPONENT(Type, Base) ENGINE_COMPONENT_NAMED(Type, Base, #Type)
#define ENGINE_COMPONENT_NAMED(Type, Base, name)                                              \
  [[maybe_unused]] static const ::engine::ComponentRegistration<Type, Base> ENGINE_DATA_CONCAT( \
      engineComponentRegistration_, __LINE__){name};
// In the record's .cpp: registers a plain record type under its class name (or `name`).
#define ENGINE_RECORD(Type) ENGINE_RECORD_NAMED(Type, #Type)
#define ENGINE_RECORD_NAMED(Type, name)                                                                   \
  [[maybe_unused]] static const ::engine::RecordRegistration<Type> ENGINE_DATA_CONCAT(engineRecordRegistration_, \
                                                                                     __LINE__){name};
// In the asset type's .cpp: registers a data asset type under its class name; asset files name it in
// their "type".
#define ENGINE_DATA_ASSET(Type) ENGINE_DATA_ASSET_NAMED(Type, #Type)
#define ENGINE_DATA_ASSET_NAMED(Type, name)                                                     \
  [[maybe_unused]] static const ::engine::DataAssetRegistration<Type> ENGINE_DATA_CONCAT( \
      engineDataAssetRegistration_, __LINE__){name};
#define ENGINE_RECORD_DERIVED(Type, Base)                                                                       \
  [[maybe_unused]] static const ::engine::RecordRegistration<Type, Base> ENGINE_DATA_CONCAT(                     \
      engineRecordRegistration_, __LINE__){#Type};
