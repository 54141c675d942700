#pragma once
// Field values to JSON and back, shared by records (record.h) and content files (scene_file.h).
// Reading runs in two modes: check only (`at` is nullptr: nothing is written) and write.
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/data_error.h"
#include "engine/data/field_type.h"
#include "engine/data/reflection.h"

namespace engine {

// Member order is kept: records list fields in declaration order, content errors follow file order.
using Json = nlohmann::ordered_json;

struct FieldError {
  std::string member;   // "level", "inner.values[2]"
  std::string message;  // "expected a 32-bit integer, got a string"
};

struct ReadOptions {
  // Content files: references by path, prefabs by name, unknown members refused. Records: references
  // and prefabs are not read and unknown members are ignored.
  bool contentFile = false;
  // Content files: a reference at `at` (nullptr while checking) named by `path` ("" for none).
  std::function<std::optional<std::string>(const FieldType&, void* at, const std::string& path)> reference;
  // Content files: a prefab by name; returns an error message when there is no such prefab.
  std::function<std::optional<std::string>(const std::string& name, Prefab* at)> prefab;
  // Content files: a data asset by name, for an Asset field of `type` at `at` (nullptr while checking);
  // returns an error message when there is no such asset or it is refused or of another type.
  std::function<std::optional<std::string>(const FieldType& type, const std::string& name, void* at)> asset;
};

// The value fields of `object` (an object of `cls`) as a JSON object, in declaration order, base first.
Json FieldsToJson(const ReflectedClass& cls, const void* object);
Json ValueToJson(const FieldType& type, const void* value, const std::string& member);

// Reads the members of `json` into the fields of `object`; nullptr only checks. Members are taken in
// the order of the text.
std::optional<FieldError> ReadFields(const ReflectedClass& cls, const Json& json, void* object,
                                     const ReadOptions& options);
std::optional<FieldError> ReadValue(const FieldType& type, const Json& json, void* at, const ReadOptions& options);

// The float members of vectors, quaternions and colours, in the order records write them; empty for
// other kinds.
struct FloatMember {
  const char* name;
  float* (*at)(void*);
};
std::span<const FloatMember> FloatMembersOf(FieldKind kind);

// The double a float is written as: the one whose shortest text is the float's shortest text, so 0.1f
// is written 0.1, not 0.100000001. Only for finite floats.
double FloatAsWritten(float f);

// "a string", "an object", ... for messages.
std::string JsonKindName(const Json& json);

}  // namespace engine
