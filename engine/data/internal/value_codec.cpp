// Contents, each part under its "// --- <part> ---" banner:
//   float members and reading helpers
//   shared helpers
//   writing values
//   reading values

#include "engine/data/internal/value_codec.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
// --- float members and reading helpers ---
namespace {

// Each component gets a plain function of its own, so its address can stand in the constant tables
// below. The caller must pass a pointer to exactly the vector type V, since the void pointer is
// cast without a check.
template <class V, size_t I>
float* VectorPart(void* p) {
  return &(*static_cast<V*>(p))[I];
}
float* QuatX(void* p) { return &static_cast<Quaternion*>(p)->x; }
float* QuatY(void* p) { return &static_cast<Quaternion*>(p)->y; }
float* QuatZ(void* p) { return &static_cast<Quaternion*>(p)->z; }
float* QuatW(void* p) { return &static_cast<Quaternion*>(p)->w; }
float* ColorR(void* p) { return &static_cast<Color*>(p)->r; }
float* ColorG(void* p) { return &static_cast<Color*>(p)->g; }
float* ColorB(void* p) { return &static_cast<Color*>(p)->b; }
float* ColorA(void* p) { return &static_cast<Color*>(p)->a; }

// The names in these tables are the JSON keys for both writing and reading, so renaming one
// changes the format in both directions.
constexpr FloatMember kVector2[] = {{"x", VectorPart<Vector2, 0>}, {"y", VectorPart<Vector2, 1>}};
constexpr FloatMember kVector3[] = {
    {"x", VectorPart<Vector3, 0>}, {"y", VectorPart<Vector3, 1>}, {"z", VectorPart<Vector3, 2>}};
constexpr FloatMember kVector4[] = {{"x", VectorPart<Vector4, 0>},
                                    {"y", VectorPart<Vector4, 1>},
                                    {"z", VectorPart<Vector4, 2>},
                                    {"w", VectorPart<Vector4, 3>}};
constexpr FloatMember kQuaternion[] = {{"x", QuatX}, {"y", QuatY}, {"z", QuatZ}, {"w", QuatW}};
constexpr FloatMember kColor[] = {{"r", ColorR}, {"g", ColorG}, {"b", ColorB}, {"a", ColorA}};

// JSON has no form for NaN or infinity, so such a value raises an error naming the field. Finite
// values go through FloatAsWritten to keep their short decimal form.
Json FloatJson(float f, const std::string& member) {
  if (!std::isfinite(f)) throw DataError("field '" + member + "' holds a number JSON can't express");
  return Json(FloatAsWritten(f));
}

// Builds error paths from the inside out. "offset" and "x" give "offset.x", "points" and "[2].x"
// give "points[2].x", and an empty inner part leaves the outer name as it is.
std::string Join(const std::string& outer, const std::string& inner) {
  if (inner.empty()) return outer;
  if (inner[0] == '[') return outer + inner;
  return outer + "." + inner;
}

// The member is left empty because the failing value doesn't know its own name; each enclosing
// reader adds its part as the error passes outward.
std::optional<FieldError> Fail(std::string message) { return FieldError{{}, std::move(message)}; }

std::string WithArticle(const std::string& name) {
  return (std::string_view("aeiou").find(name[0]) != std::string_view::npos ? "an " : "a ") + name;
}

std::optional<FieldError> WrongType(const FieldType& type, const Json& json) {
  return Fail("expected " + WithArticle(type.name) + ", got " + JsonKindName(json));
}

// Integers come as JSON integers, or as numbers without a fraction (1e3, 3.0); 1.5 is refused.
std::optional<FieldError> ReadInteger(const FieldType& type, const Json& json, int64_t lo, int64_t hi, int64_t& out) {
  // Must be tested first, because the library's is_number_integer is true for unsigned numbers as
  // well. Comparing before the cast keeps a number such as 9223372036854775808, one past the int64
  // limit, from turning negative.
  if (json.is_number_unsigned()) {
    uint64_t u = json.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return Fail(std::to_string(u) + " is out of range for " + WithArticle(type.name));
    out = static_cast<int64_t>(u);
    return std::nullopt;
  }
  if (json.is_number_integer()) {
    out = json.get<int64_t>();
    // The output may already hold the refused number here, so callers must use it only when no
    // error is returned.
    if (out < lo || out > hi) return Fail(std::to_string(out) + " is out of range for " + WithArticle(type.name));
    return std::nullopt;
  }
  if (json.is_number_float()) {
    double d = json.get<double>();
    // 1e3 passes and becomes 1000, while 1.5 fails this test and ends at the type error below. 3e9
    // is whole but is refused for a 32-bit field, whose upper limit is 2147483647.
    if (std::isfinite(d) && d == std::floor(d)) {
      // 2^63 is the first double past int64; converting it or more would be undefined.
      if (d < -9223372036854775808.0 || d >= 9223372036854775808.0 || static_cast<int64_t>(d) < lo ||
          static_cast<int64_t>(d) > hi)
        return Fail(json.dump() + " is out of range for " + WithArticle(type.name));
      out = static_cast<int64_t>(d);
      return std::nullopt;
    }
  }
  return WrongType(type, json);
}

std::optional<FieldError> ReadFloat(const FieldType& type, const Json& json, float* at) {
  if (!json.is_number()) return WrongType(type, json);
  double d = json.get<double>();
  // The largest float is written 3.4028235e+38, a little above its exact value: what rounds to a
  // finite float is in range (2^128 - 2^103 and beyond round to infinity).
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;
  // The bound equals 2^128 - 2^103, halfway between the largest float and 2^128. So 1e39 is
  // refused, while 3.4028235e+38 is accepted.
  if (!std::isfinite(d) || std::fabs(d) >= kRoundsToInfinity) return Fail(json.dump() + " is out of range for a float");
  constexpr double kLargest = std::numeric_limits<float>::max();
  // A double slightly above the largest float is set to that float, with its sign kept, and isn't
  // left to the conversion. 3.4028235e+38 takes this path and gives exactly the largest float.
  if (at) *at = std::fabs(d) > kLargest ? static_cast<float>(std::copysign(kLargest, d)) : static_cast<float>(d);
  return std::nullopt;
}

std::optional<FieldError> ReadFloatMembers(const FieldType& type, std::span<const FloatMember> members, const Json& json,
                                           void* at, const ReadOptions& options) {
  if (!json.is_object()) return WrongType(type, json);
  // Goes through the members the JSON has, not those the type has, so components left out keep
  // their present value. Members read before a failing one have already been stored.
  for (auto it = json.begin(); it != json.end(); ++it) {
    const FloatMember* m = nullptr;
    for (const FloatMember& candidate : members)
      if (it.key() == candidate.name) m = &candidate;
    if (!m) {
      // Content files are strict so that a typing mistake is reported. Other input skips names it
      // doesn't know.
      if (options.contentFile) return FieldError{it.key(), "unknown member of a " + type.name};
      continue;
    }
    // With no destination the number is still checked for type and range. The error gets the
    // component's name, such as "x", as the first piece of its path.
    if (auto e = ReadFloat(FieldTypeOf<float>(), it.value(), at ? m->at(at) : nullptr)) return FieldError{it.key(), e->message};
  }
  return std::nullopt;
}

const ReflectedField* FindField(const ReflectedClass& cls, std::string_view name, void* object, void** at) {
  for (const ReflectedField& f : cls.fields)
    if (f.name == name) {
      // Without an object the field is still found, but its address is null, which makes the
      // readers check without storing.
      if (at) *at = object ? f.In(object) : nullptr;
      return &f;
    }
  // The class's own fields are searched first, so they win over a base field of the same name. The
  // object pointer is converted at each step up, because the base's accessors need a pointer to
  // the base part.
  if (const ReflectedClass* base = cls.Base()) return FindField(*base, name, object ? cls.toBase(object) : nullptr, at);
  return nullptr;
}

// A named enumeration takes one of its names or the number of a named value: anything else would
// leave a value the game has no meaning for.
std::optional<FieldError> ReadNamedEnum(const FieldType& type, const Json& json, void* at) {
  const EnumValueName* found = nullptr;
  if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    for (const EnumValueName& n : type.names)
      if (n.name == text) found = &n;
  } else if (json.is_number()) {
    int64_t v = 0;
    // Checks the number against the enumeration's range first; the loop below then requires it to
    // equal a named value as well.
    if (auto e = ReadInteger(type, json, type.minimum, type.maximum, v)) return e;
    for (const EnumValueName& n : type.names)
      if (n.value == v) found = &n;
  } else {
    return Fail("expected a name or number of " + type.name + ", got " + JsonKindName(json));
  }
  if (!found) {
    std::string list;
    for (const EnumValueName& n : type.names)
      list += (list.empty() ? "" : ", ") + std::string(n.name) + " (" + std::to_string(n.value) + ")";
    // Lists the accepted values as name and number, since either form may be written.
    return Fail(json.dump() + " is not a value of " + type.name + "; expected one of " + list);
  }
  // Stores the number from the matched entry, so text and number input end in the same value.
  if (at) type.setInt(at, found->value);
  return std::nullopt;
}

}  // namespace

// --- shared helpers ---
std::span<const FloatMember> FloatMembersOf(FieldKind kind) {
  // Kinds that aren't made of floats get an empty span. The tables are constants that live as long
  // as the program, so the span can be kept.
  switch (kind) {
    case FieldKind::Vector2: return kVector2;
    case FieldKind::Vector3: return kVector3;
    case FieldKind::Vector4: return kVector4;
    case FieldKind::Quaternion: return kQuaternion;
    case FieldKind::Color: return kColor;
    default: return {};
  }
}

double FloatAsWritten(float f) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  // The exact value is the fallback if formatting fails.
  double d = f;
  // Formats the float as its shortest decimal that reads back to the same float, then parses that
  // as a double. A plain conversion of 0.1f would be written as 0.10000000149011612; this way it
  // is written as 0.1.
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return d;
}

std::string JsonKindName(const Json& json) {
  // The names carry their article, so messages can append them directly after "got". Signed and
  // unsigned integers share one name because the difference is only in how the library stores
  // them.
  switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a fractional number";
    default: return "something else";
  }
}

// --- writing values ---
Json ValueToJson(const FieldType& type, const void* value, const std::string& member) {
  switch (type.kind) {
    case FieldKind::Bool: return Json(*static_cast<const bool*>(value));
    case FieldKind::Int32: return Json(*static_cast<const int32_t*>(value));
    case FieldKind::Int64: return Json(*static_cast<const int64_t*>(value));
    case FieldKind::Float: return FloatJson(*static_cast<const float*>(value), member);
    case FieldKind::String: return Json(*static_cast<const std::string*>(value));
    // Written as its number. ReadNamedEnum accepts the number of a named value, so it can be read
    // back without the name.
    case FieldKind::Enum: return Json(type.getInt(value));
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Vector4:
    case FieldKind::Quaternion:
    case FieldKind::Color: {
      Json out = Json::object();
      // The accessors take a non-const pointer because the reader writes through them too. Here
      // the value is only read.
      for (const FloatMember& m : FloatMembersOf(type.kind))
        out[m.name] = FloatJson(*m.at(const_cast<void*>(value)), member + "." + m.name);
      return out;
    }
    case FieldKind::Bounds: {
      const auto* b = static_cast<const Bounds*>(value);
      const FieldType& v3 = FieldTypeOf<Vector3>();
      Json out = Json::object();
      out["center"] = ValueToJson(v3, &b->center, member + ".center");
      out["extents"] = ValueToJson(v3, &b->extents, member + ".extents");
      return out;
    }
    case FieldKind::Record: return FieldsToJson(*type.record(), value);
    case FieldKind::List:
    case FieldKind::Array: {
      Json out = Json::array();
      // The count is taken from the value itself, so lists and fixed arrays share this code. Each
      // element's index goes into the name used for errors, such as "points[2]".
      size_t n = type.count(value);
      for (size_t i = 0; i < n; ++i)
        out.push_back(ValueToJson(*type.element, type.at(const_cast<void*>(value), i),
                                  member + "[" + std::to_string(i) + "]"));
      return out;
    }
    // These kinds have no plain value form and leave the switch to reach the throw below.
    case FieldKind::Reference:
    case FieldKind::Prefab:
    case FieldKind::Asset: break;
  }
  throw DataError("field '" + member + "' can't be written as a value");
}

Json FieldsToJson(const ReflectedClass& cls, const void* object) {
  Json out = Json::object();
  cls.ForEachField(object, [&](const ReflectedField& f, const void* at) {
    // Fields marked this way are skipped silently, before ValueToJson is called. ReadFields
    // ignores the same fields when it isn't reading a content file, so their current values are
    // left alone.
    if (!f.type->leftOutOfRecords) out[f.name] = ValueToJson(*f.type, at, f.name);
  });
  return out;
}

// --- reading values ---
std::optional<FieldError> ReadValue(const FieldType& type, const Json& json, void* at, const ReadOptions& options) {
  // A null destination is valid for every kind: the JSON is checked in full and nothing is stored.
  switch (type.kind) {
    case FieldKind::Bool:
      if (!json.is_boolean()) return WrongType(type, json);
      if (at) *static_cast<bool*>(at) = json.get<bool>();
      return std::nullopt;
    case FieldKind::Enum:
      // An enumeration without names has no list to check against, so it falls through and is read
      // as an integer within its own minimum and maximum.
      if (!type.names.empty()) return ReadNamedEnum(type, json, at);
      [[fallthrough]];
    case FieldKind::Int32:
    case FieldKind::Int64: {
      int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
      if (type.kind == FieldKind::Int32) lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
      if (type.kind == FieldKind::Enum) lo = type.minimum, hi = type.maximum;
      int64_t v = 0;
      // The range check comes before the narrowing cast below, so the cast can't change the
      // number.
      if (auto e = ReadInteger(type, json, lo, hi, v)) return e;
      if (!at) return std::nullopt;
      if (type.kind == FieldKind::Int32) *static_cast<int32_t*>(at) = static_cast<int32_t>(v);
      else if (type.kind == FieldKind::Int64) *static_cast<int64_t*>(at) = v;
      else type.setInt(at, v);
      return std::nullopt;
    }
    case FieldKind::Float: return ReadFloat(type, json, static_cast<float*>(at));
    case FieldKind::String:
      if (!json.is_string()) return WrongType(type, json);
      if (at) *static_cast<std::string*>(at) = json.get<std::string>();
      return std::nullopt;
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Vector4:
    case FieldKind::Quaternion:
    case FieldKind::Color: return ReadFloatMembers(type, FloatMembersOf(type.kind), json, at, options);
    case FieldKind::Bounds: {
      if (!json.is_object()) return WrongType(type, json);
      // A null destination stays null here, and the parts below are then passed on as null, so
      // center and extents are still checked.
      auto* b = static_cast<Bounds*>(at);
      for (auto it = json.begin(); it != json.end(); ++it) {
        Vector3* part = nullptr;
        if (it.key() == "center") part = b ? &b->center : nullptr;
        else if (it.key() == "extents") part = b ? &b->extents : nullptr;
        else if (options.contentFile) return FieldError{it.key(), "unknown member of bounds"};
        else continue;
        if (auto e = ReadValue(FieldTypeOf<Vector3>(), it.value(), part, options))
          return FieldError{Join(it.key(), e->member), e->message};
      }
      return std::nullopt;
    }
    case FieldKind::Record: return ReadFields(*type.record(), json, at, options);
    case FieldKind::List:
    case FieldKind::Array: {
      if (!json.is_array()) return WrongType(type, json);
      // A fixed array may be given fewer elements than it holds, and the rest keep their values.
      // Giving more is refused because there is no room for them.
      if (type.kind == FieldKind::Array && json.size() > type.fixedCount)
        return Fail("expected at most " + std::to_string(type.fixedCount) + " elements, got " +
                    std::to_string(json.size()));
      // Elements already there are overwritten in place (keeping what the text doesn't name, such
      // as references inside records); new list elements start from their defaults.
      if (at && type.resize) type.resize(at, json.size());
      for (size_t i = 0; i < json.size(); ++i)
        if (auto e = ReadValue(*type.element, json[i], at ? type.at(at, i) : nullptr, options))
          return FieldError{"[" + std::to_string(i) + "]" + (e->member.empty() || e->member[0] == '[' ? "" : ".") + e->member,
                            e->message};
      return std::nullopt;
    }
    case FieldKind::Reference:
      // Outside content files, or without a callback to resolve it, a reference is left as it is
      // and counts as read.
      if (!options.contentFile || !options.reference) return std::nullopt;
      if (json.is_null()) {
        // Null clears the field, unlike leaving the member out, which keeps what it held.
        if (at) type.setRef(at, nullptr);
        return std::nullopt;
      }
      if (!json.is_string()) return Fail("expected a path to an object (or null), got " + JsonKindName(json));
      // What the path means is decided by the callback. Its message comes back without a member,
      // and the enclosing readers add the field's name.
      if (auto e = options.reference(type, at, json.get<std::string>())) return Fail(*e);
      return std::nullopt;
    case FieldKind::Prefab:
      if (!options.contentFile || !options.prefab) return std::nullopt;
      if (json.is_null()) {
        // An empty Prefab replaces the held one, so an override can remove a prefab that the
        // template set.
        if (at) *static_cast<Prefab*>(at) = Prefab();
        return std::nullopt;
      }
      if (!json.is_string()) return Fail("expected a prefab name (or null), got " + JsonKindName(json));
      if (auto e = options.prefab(json.get<std::string>(), static_cast<Prefab*>(at))) return Fail(*e);
      return std::nullopt;
    case FieldKind::Asset:
      if (!options.contentFile || !options.asset) return std::nullopt;
      if (json.is_null()) {
        if (at) type.setAsset(at, nullptr);
        return std::nullopt;
      }
      if (!json.is_string()) return Fail("expected a data asset name (or null), got " + JsonKindName(json));
      // The callback also gets the field's type, so it can judge whether the named asset fits the
      // field as well as whether it exists.
      if (auto e = options.asset(type, json.get<std::string>(), at)) return Fail(*e);
      return std::nullopt;
  }
  return Fail("unsupported field type");
}

std::optional<FieldError> ReadFields(const ReflectedClass& cls, const Json& json, void* object,
                                     const ReadOptions& options) {
  if (!json.is_object()) return Fail("expected an object, got " + JsonKindName(json));
  // Driven by the JSON's members, so fields it doesn't name keep their values. This lets an
  // override block list just the fields it changes.
  for (auto it = json.begin(); it != json.end(); ++it) {
    void* at = nullptr;
    const ReflectedField* f = FindField(cls, it.key(), object, &at);
    // Records never carry references: a member of that name is as unknown as any other.
    if (f && !options.contentFile && f->type->leftOutOfRecords) f = nullptr;
    if (!f) {
      if (options.contentFile) return FieldError{it.key(), "unknown field"};
      continue;
    }
    // The first error stops the reading, with earlier fields already stored. The field's name goes
    // in front of the inner path: a bad x in the third element of "points" is reported as
    // "points[2].x".
    if (auto e = ReadValue(*f->type, it.value(), at, options)) return FieldError{Join(it.key(), e->member), e->message};
  }
  return std::nullopt;
}

}  // namespace engine
