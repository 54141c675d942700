#include "engine/data/record.h"

#include <algorithm>

#include "engine/data/internal/record_writer.h"
#include "engine/data/internal/value_codec.h"

namespace engine {
namespace {

const ReflectedClass& ClassOf(const Component& component) {
  const ReflectedClass* cls = Reflection::Of(component);
  if (!cls) throw DataError("component type " + data_detail::TypeDisplayName(typeid(component)) + " is not registered");
  return *cls;
}

bool Named(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Parsing and dropping a tree take no stack per level (the JSON library keeps its own stacks on the
// heap), and reading follows the class's fields, not the text's nesting: a record nested any depth is
// read or refused without recursing on it. Nothing here may walk the tree recursively (no dump()).
bool Parse(std::string_view text, Json& json, RecordResult& refusal) {
  try {
    json = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::exception& e) {
    std::string why = e.what();
    // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and what.
    if (size_t close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    refusal = {false, "not JSON: " + why};
    return false;
  }
}

RecordResult Overwrite(const Json& json, const ReflectedClass& cls, void* object) {
  ReadOptions options;
  if (auto e = ReadFields(cls, json, nullptr, options)) {
    if (e->member.empty()) return {false, e->message};
    return {false, "member '" + e->member + "': " + e->message};
  }
  // Checked: writing can't fail now.
  ReadFields(cls, json, object, options);
  return {};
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
  RecordResult refusal;
  if (!Parse(text, json, refusal)) return refusal;
  return Overwrite(json, cls, object);
}

RecordResult FromJsonOverwrite(std::string_view text, Component& component) {
  const ReflectedClass* cls = Reflection::Of(component);
  if (!cls) return {false, "component type " + data_detail::TypeDisplayName(typeid(component)) + " is not registered"};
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
  if (!cls) return {false, "component type " + data_detail::TypeDisplayName(typeid(component)) + " is not registered"};
  Json json;
  RecordResult refusal;
  if (!Parse(text, json, refusal)) return refusal;
  if (json.is_object()) {
    const std::vector<std::string> kept = cls->FieldNames(requiredFlags);
    for (auto it = json.begin(); it != json.end();) {
      if (Named(kept, it.key())) ++it;
      else it = json.erase(it);
    }
  }
  return Overwrite(json, *cls, cls->fromComponent(&component));
}

std::string FieldValueJson(const ReflectedField& field, const void* at) {
  return ValueToJson(*field.type, at, field.name).dump();
}

}  // namespace engine
