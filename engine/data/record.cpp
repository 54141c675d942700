/*
 * Turns registered objects into JSON text and overwrites them from it, using their reflected
 * fields. The component overloads find the class by dynamic type and pass the address of that
 * class's part to the untyped versions. Writing throws DataError for an unregistered type, while
 * reading returns a failed result.
 */
#include "engine/data/record.h"

#include <algorithm>

#include "engine/data/internal/record_writer.h"

namespace engine {
namespace {

const ReflectedClass& ClassOf(const Component& component) {
  const ReflectedClass* cls = Reflection::Of(component);
  if (!cls) throw DataError("component type " + detail::TypeDisplayName(typeid(component)) + " is not registered");
  return *cls;
}

bool Named(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string ToJson(const ReflectedClass& cls, const void* object) {
  std::string out;
  AppendRecordJson(out, cls, object);
  return out;
}

std::string ToJson(const Component& component) {
  const ReflectedClass& cls = ClassOf(component);
  // The cast is there because `fromComponent` takes a mutable pointer; the object is only handed
  // on as const.
  return ToJson(cls, cls.fromComponent(const_cast<Component*>(&component)));
}

RecordResult FromJsonOverwrite(std::string_view text, const ReflectedClass& cls, void* object) {
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    std::string why = e.what();
    // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and what.
    if (size_t close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    return {false, "not JSON: " + why};
  }
  ReadOptions options;
  // A first pass with a null object checks the whole text, so a bad last member can't leave
  // earlier fields already changed.
  if (auto e = ReadFields(cls, json, nullptr, options)) {
    if (e->member.empty()) return {false, e->message};
    return {false, "member '" + e->member + "': " + e->message};
  }
  // Checked: writing can't fail now.
  ReadFields(cls, json, object, options);
  return {};
}

RecordResult FromJsonOverwrite(std::string_view text, Component& component) {
  const ReflectedClass* cls = Reflection::Of(component);
  if (!cls) return {false, "component type " + detail::TypeDisplayName(typeid(component)) + " is not registered"};
  return FromJsonOverwrite(text, *cls, cls->fromComponent(&component));
}

std::string ToJson(const Component& component, unsigned requiredFlags) {
  std::string out;
  ToJson(component, requiredFlags, out);
  return out;
}

void ToJson(const Component& component, unsigned requiredFlags, std::string& out) {
  const ReflectedClass& cls = ClassOf(component);
  // clear() empties the text without giving up the string's capacity in practice, which lets a
  // caller reuse one buffer across saves.
  out.clear();
  AppendRecordJson(out, cls, cls.fromComponent(const_cast<Component*>(&component)), requiredFlags);
}

RecordResult FromJsonOverwrite(std::string_view text, Component& component, unsigned requiredFlags) {
  const ReflectedClass* cls = Reflection::Of(component);
  if (!cls) return {false, "component type " + detail::TypeDisplayName(typeid(component)) + " is not registered"};
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::exception&) {
    return FromJsonOverwrite(text, *cls, cls->fromComponent(&component));  // same refusal, same message
  }
  // Drops top-level members whose field lacks a required flag. With kProgress, a progress field
  // `level` and a designer field `speed`, {"level":3,"speed":5} becomes {"level":3}. Members
  // inside a nested record are not filtered. Text that isn't an object skips this and is refused
  // by the read below.
  if (json.is_object()) {
    const std::vector<std::string> kept = cls->FieldNames(requiredFlags);
    for (auto it = json.begin(); it != json.end();) {
      if (Named(kept, it.key())) ++it;
      else it = json.erase(it);
    }
  }
  return FromJsonOverwrite(json.dump(), *cls, cls->fromComponent(&component));
}

}  // namespace engine
