/*
 * Holds the process-wide table of reflected classes and answers lookups by C++ type or by name.
 * Entry, in the header, calls Insert to create a type's record, and SetName then makes it
 * reachable by name. Until SetName runs, a type is found by its type_info but not by name, nor
 * listed by All.
 */
#include "engine/data/reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

struct Registry {
  // Owns the entries; byName only borrows them. Each sits behind a unique_ptr, so its address
  // stays the same as the maps grow.
  std::map<std::type_index, std::unique_ptr<ReflectedClass>> byType;
  std::map<std::string, ReflectedClass*, std::less<>> byName;
};

// Built on first use, so registrations from any translation unit's static initialisers find it.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

namespace data_detail {

std::string TypeDisplayName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc, so the text is copied out first; free accepts the null
  // left by a failure.
  std::free(demangled);
  return out;
}

}  // namespace data_detail

const ReflectedClass* ReflectedClass::Base() const { return baseType ? Reflection::Find(*baseType) : nullptr; }

void ReflectedClass::ForEachField(void* object, const std::function<void(const ReflectedField&, void*)>& fn) const {
  // toBase adjusts the pointer, since a base part may lie at another offset, and base fields
  // expect their own class's address.
  if (const ReflectedClass* base = Base()) base->ForEachField(toBase(object), fn);
  for (const ReflectedField& f : fields) fn(f, f.In(object));
}

void ReflectedClass::ForEachField(const void* object,
                                  const std::function<void(const ReflectedField&, const void*)>& fn) const {
  ForEachField(const_cast<void*>(object), [&](const ReflectedField& f, void* at) { fn(f, at); });
}

std::vector<std::string> ReflectedClass::FieldNames(unsigned wanted) const {
  std::vector<std::string> out;
  if (const ReflectedClass* base = Base()) out = base->FieldNames(wanted);
  for (const ReflectedField& f : fields)
    if ((f.flags & wanted) == wanted) out.push_back(f.name);
  return out;
}

const ReflectedClass* Reflection::Find(std::string_view name) {
  auto& byName = TheRegistry().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const ReflectedClass* Reflection::Find(const std::type_info& type) { return FindMutable(type); }

ReflectedClass* Reflection::FindMutable(const std::type_info& type) {
  auto& byType = TheRegistry().byType;
  auto it = byType.find(std::type_index(type));
  return it == byType.end() ? nullptr : it->second.get();
}

const ReflectedClass* Reflection::Of(const Component& component) {
  // typeid on the reference yields the dynamic type and the match is exact: an unregistered
  // subclass is not found through its registered base.
  const ReflectedClass* c = Find(typeid(component));
  return c && c->isComponent ? c : nullptr;
}

std::vector<const ReflectedClass*> Reflection::All() {
  std::vector<const ReflectedClass*> out;
  for (auto& [name, entry] : TheRegistry().byName) out.push_back(entry);
  return out;
}

ReflectedClass& Reflection::Insert(const std::type_info& type) {
  auto entry = std::make_unique<ReflectedClass>();
  entry->type = &type;
  // Taken before the move, which hands over ownership but leaves the object in place. The type
  // must not be present yet, as emplace would not store a second entry.
  ReflectedClass& ref = *entry;
  TheRegistry().byType.emplace(std::type_index(type), std::move(entry));
  return ref;
}

void Reflection::SetName(ReflectedClass& entry, std::string name) {
  auto& byName = TheRegistry().byName;
  auto it = byName.find(name);
  // A header-defined registration runs once per translation unit: the same type again is fine.
  ENGINE_ASSERT(it == byName.end() || it->second == &entry, "two types are registered under one name");
  if (it != byName.end()) return;
  if (!entry.name.empty()) {
    auto old = byName.find(entry.name);
    // Entry's initial display name was never put in byName, so a match there may belong to another
    // type and must stay.
    if (old != byName.end() && old->second == &entry) byName.erase(old);
  }
  entry.name = name;
  byName.emplace(std::move(name), &entry);
}

Component* AddComponentByName(GameObject& object, std::string_view typeName) {
  const ReflectedClass* c = Reflection::Find(typeName);
  if (!c || !c->isComponent || !c->create) return nullptr;
  // Required components go on first, so they are already present when the new one is attached.
  if (c->addRequired) c->addRequired(object);
  return object.AttachComponent(c->create(), c->hooks, c->executionOrder);
}

// Declared by core's game_object.h, which cannot see the registry.
std::string core_detail::RequiredTypeName(const std::type_info& type) {
  const ReflectedClass* c = Reflection::Find(type);
  return c ? c->name : data_detail::TypeDisplayName(type);
}

}  // namespace engine
