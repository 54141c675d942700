#pragma once
// Records: a component's (or plain record's) serialized value fields as one line of JSON, and JSON
// overwriting them. This is what saved progress is made of:
//
//   std::string line = engine::ToJson(rucksack);          // {"resourceKeys":[0],"resourceValues":[30]}
//   if (auto r = engine::FromJsonOverwrite(line, rucksack); !r)
//     engine::Log::Warning("Can't deserialize state for " + id);   // r.error says which member
//
// Rules:
// - every serialized field is written, in declaration order (base class first), named as registered;
//   integers (the 64-bit ones too) are JSON numbers, enums their integer, lists and arrays JSON arrays,
//   vectors {"x":..,"y":..,"z":..}, quaternions {"x","y","z","w"}, colours {"r","g","b","a"}, bounds
//   {"center":..,"extents":..}, records nested objects. References and prefabs are scene wiring and are
//   not written (nor read).
// - reading overwrites only the fields the text names, in any order, and ignores members the type
//   doesn't have. Lists take the text's length; arrays take up to their size. Elements already present
//   are overwritten in place, new list elements start from their defaults.
// - text that is not a JSON object, or a member of the wrong type or out of its type's range, is
//   refused: nothing is written (the whole text is checked before the first field changes).
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/data/reflection.h"
#include "engine/data/data_error.h"

namespace engine {

struct RecordResult {
  bool ok = true;
  // Why the text was refused, naming the member when one is at fault:
  // "member 'level': expected a 32-bit integer, got a string".
  std::string error;
  explicit operator bool() const { return ok; }
};

// One line of JSON (no spaces; record_writer.h has the exact text). Throws DataError when the
// component's type is not registered or a value can't be written (a float that is infinite or NaN, a
// string that is not UTF-8); the message names the field.
std::string ToJson(const Component& component);
RecordResult FromJsonOverwrite(std::string_view text, Component& component);

// The same, restricted to the fields that carry every flag of `requiredFlags` (kProgress: saved
// progress only). Writing leaves the other fields out; reading ignores members that name them, as if
// they were unknown, so an old record that carries designer settings can't overwrite the scene's.
std::string ToJson(const Component& component, unsigned requiredFlags);
// The same into `out`, which it replaces: a caller that keeps `out` from save to save reuses its
// capacity, so a record that has not grown allocates nothing. On DataError `out` holds an unfinished text.
void ToJson(const Component& component, unsigned requiredFlags, std::string& out);
RecordResult FromJsonOverwrite(std::string_view text, Component& component, unsigned requiredFlags);

// The same for a registered plain record (a type with a static Reflect).
std::string ToJson(const ReflectedClass& cls, const void* object);
RecordResult FromJsonOverwrite(std::string_view text, const ReflectedClass& cls, void* object);
// One field's value as a content file would hold it, for tools that show objects (the inspector).
// Throws DataError when the value can't be written.
std::string FieldValueJson(const ReflectedField& field, const void* at);

template <class T>
  requires(!std::is_base_of_v<Component, T> && data_detail::Reflectable<T>)
std::string ToJson(const T& record) {
  return ToJson(Reflection::Entry<T>(), &record);
}
template <class T>
  requires(!std::is_base_of_v<Component, T> && data_detail::Reflectable<T>)
RecordResult FromJsonOverwrite(std::string_view text, T& record) {
  return FromJsonOverwrite(text, Reflection::Entry<T>(), &record);
}

}  // namespace engine
