#pragma once
// Readers for the members of a JSON content file that say where the first fault is. They throw a
// FieldFault whose message is "<where>: <what>" (`clips[1] "Walk".length: must be a number`); the
// file's reader catches it and logs it once, with the file name, so a file is refused as a whole.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine::json_fields {

using Json = nlohmann::json;

struct FieldFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what);
std::string Quoted(std::string_view s);

// nullptr when `object` has no member `key`.
const Json* Member(const Json& object, const char* key);
void RequireObject(const Json& v, const std::string& where);
std::string RequireString(const Json& object, const char* key, const std::string& where);
// `fallback` when the member is absent; a member of another type is a fault.
std::string OptionalString(const Json& object, const char* key, const std::string& where, std::string fallback);
float OptionalNumber(const Json& object, const char* key, const std::string& where, float fallback);  // finite
bool OptionalBool(const Json& object, const char* key, const std::string& where, bool fallback);
const Json& OptionalArray(const Json& object, const char* key, const std::string& where);  // empty when absent
// [x, y, z], finite.
Vector3 ReadVector3(const Json& v, const std::string& where);

// A list whose elements are objects, each with a "name" no earlier element took. Calls
// `read(element, where, name)` for each in order, where = `<at>[i] "<name>"`. `declared(name)` says
// whether an earlier element took the name; `duplicate` is the fault then.
template <class Declared, class Read>
void ReadNamedList(const Json& list, const std::string& at, Declared declared, const char* duplicate, Read read) {
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = at + "[" + std::to_string(i) + "]";
    RequireObject(list[i], where);
    std::string name = RequireString(list[i], "name", where);
    where += " " + Quoted(name);
    if (declared(name)) Fail(where, duplicate);
    read(list[i], where, std::move(name));
  }
}

}  // namespace engine::json_fields
