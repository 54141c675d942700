#include "engine/data/record.h"

namespace engine {
namespace {

const ReflectedClass& ClassOf(const Component& component) {
  const ReflectedClass* cls = Reflection::Of(component);
  if (!cls) throw DataError("component type " + detail::TypeDisplayName(typeid(component)) + " is not registered");
  return *cls;
}

std::string Dump(const Json& json) {
  try {
    return json.dump();
  } catch (const Json::type_error& e) {
    throw DataError(std::string("a string field is not valid UTF-8: ") + e.what());
  }
}

}  // namespace

std::string ToJson(const ReflectedClass& cls, const void* object) { return Dump(FieldsToJson(cls, object)); }

std::string ToJson(const Component& component) {
  const ReflectedClass& cls = ClassOf(component);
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

}  // namespace engine
