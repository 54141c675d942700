/*
 * Reads typed members out of parsed JSON and throws FieldFault at the first mismatch. Readers that
 * take a key look it up through Member and check the JSON type before converting. Optional ones
 * use the fallback only when the key is absent: a member present as null is still a fault.
 */
#include "engine/data/json_fields.h"

#include <cmath>

namespace engine::json_fields {

void Fail(const std::string& where, const std::string& what) { throw FieldFault(where + ": " + what); }

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Points into `object`, so the result is good only while that JSON lives unchanged. A non-object
// simply finds nothing; RequireObject tells the two cases apart.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void RequireObject(const Json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "must be an object");
}

std::string RequireString(const Json& object, const char* key, const std::string& where) {
  const Json* v = Member(object, key);
  if (!v) Fail(where, std::string("missing \"") + key + "\"");
  if (!v->is_string()) Fail(where + "." + key, "must be a string");
  return v->get<std::string>();
}

std::string OptionalString(const Json& object, const char* key, const std::string& where, std::string fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (!v->is_string()) Fail(where + "." + key, "must be a string");
  return v->get<std::string>();
}

float OptionalNumber(const Json& object, const char* key, const std::string& where, float fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(where + "." + key, "must be a number");
  float f = v->get<float>();
  // A valid number can still overflow the narrowing: 1e39 is finite as a double but infinite as a
  // float.
  if (!std::isfinite(f)) Fail(where + "." + key, "must be a finite number");
  return f;
}

bool OptionalBool(const Json& object, const char* key, const std::string& where, bool fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(where + "." + key, "must be true or false");
  return v->get<bool>();
}

const Json& OptionalArray(const Json& object, const char* key, const std::string& where) {
  // Static, so the reference returned for an absent member outlives the call.
  static const Json empty = Json::array();
  const Json* v = Member(object, key);
  if (!v) return empty;
  if (!v->is_array()) Fail(where + "." + key, "must be an array");
  return *v;
}

Vector3 ReadVector3(const Json& v, const std::string& where) {
  // The size is tested before indexing, because operator[] on a const array does not check bounds.
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(where, "must be an array of three numbers");
  Vector3 out(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) Fail(where, "must be finite");
  return out;
}

}  // namespace engine::json_fields
