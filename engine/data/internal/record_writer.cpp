/*
 * Writes a reflected object as JSON text by appending to the caller's string. AppendRecordJson
 * opens the braces and AppendFields walks the fields, base class first; AppendValue writes each
 * value by its kind and calls AppendFields again for nested records. Nested values carry a Path
 * linked to their caller's, and when a value can't be written Refuse turns that chain into text
 * and throws, leaving what was already appended in the string.
 */
#include "engine/data/internal/record_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/data/internal/value_codec.h"

namespace engine {
namespace {

// Where a value sits in the record, for messages: turned into text only when a value can't be written,
// so the usual save builds no member names.
struct Path {
  // Points at the caller's Path on the stack, so it is valid only during the nested call; null at
  // the top of the record.
  const Path* parent = nullptr;
  std::string_view member;  // empty for a list or array element
  size_t index = 0;
};

// Writes the parents first. For inners[1].structFloat, "inners" has no parent and gets no dot, the
// element adds [1], and the last member adds its dot and name.
void AppendPath(std::string& out, const Path* path) {
  if (!path) return;
  AppendPath(out, path->parent);
  if (path->member.empty()) {
    out += '[';
    out += std::to_string(path->index);
    out += ']';
    return;
  }
  if (path->parent) out += '.';
  out += path->member;
}

[[noreturn]] void Refuse(const Path& path, std::string_view why) {
  std::string message = "field '";
  AppendPath(message, &path);
  message += "' ";
  message += why;
  throw DataError(message);
}

// The length of the well-formed UTF-8 sequence at text[i] (Unicode's table of well-formed byte
// sequences: no overlong forms, no surrogates, nothing past U+10FFFF), or 0.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
    // encode a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The text ends inside the sequence. i is below the size, so the subtraction can't wrap.
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
  // Enough for the longest 64-bit value, 20 characters with its sign.
  char buf[24];
  const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, static_cast<size_t>(end - buf));
}

void AppendFloat(std::string& out, float value, const Path& path) {
  if (!std::isfinite(value)) Refuse(path, "holds a number JSON can't express");
  char buf[64];
  // The routine the JSON library's dump uses for doubles, so the text stays what records always were.
  const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, FloatAsWritten(value));
  out.append(buf, static_cast<size_t>(end - buf));
}

void AppendFields(std::string& out, const ReflectedClass& cls, const void* object, unsigned requiredFlags,
                  const Path* parent, bool& first);

void AppendValue(std::string& out, const FieldType& type, const void* value, const Path& path) {
  switch (type.kind) {
    case FieldKind::Bool: out += *static_cast<const bool*>(value) ? "true" : "false"; return;
    case FieldKind::Int32: AppendInteger(out, *static_cast<const int32_t*>(value)); return;
    case FieldKind::Int64: AppendInteger(out, *static_cast<const int64_t*>(value)); return;
    case FieldKind::Enum: AppendInteger(out, type.getInt(value)); return;
    case FieldKind::Float: AppendFloat(out, *static_cast<const float*>(value), path); return;
    case FieldKind::String: {
      size_t badAt = 0;
      if (!AppendJsonString(out, *static_cast<const std::string*>(value), badAt))
        Refuse(path, "is not valid UTF-8 (bad byte at offset " + std::to_string(badAt) + ")");
      return;
    }
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Vector4:
    case FieldKind::Quaternion:
    case FieldKind::Color: {
      // The opening brace takes the place of the first separator; commas follow from the second
      // member on.
      char separator = '{';
      for (const FloatMember& m : FloatMembersOf(type.kind)) {
        out += separator;
        separator = ',';
        out += '"';
        out += m.name;
        out += "\":";
        AppendFloat(out, *m.at(const_cast<void*>(value)), Path{&path, m.name});
      }
      out += '}';
      return;
    }
    case FieldKind::Bounds: {
      const auto* b = static_cast<const Bounds*>(value);
      const FieldType& v3 = FieldTypeOf<Vector3>();
      out += "{\"center\":";
      AppendValue(out, v3, &b->center, Path{&path, "center"});
      out += ",\"extents\":";
      AppendValue(out, v3, &b->extents, Path{&path, "extents"});
      out += '}';
      return;
    }
    case FieldKind::Record: {
      // A nested record starts its own comma state and passes flags 0, so all its value fields are
      // written.
      bool first = true;
      out += '{';
      AppendFields(out, *type.record(), value, 0, &path, first);
      out += '}';
      return;
    }
    case FieldKind::List:
    case FieldKind::Array: {
      out += '[';
      const size_t n = type.count(value);
      for (size_t i = 0; i < n; ++i) {
        if (i) out += ',';
        AppendValue(out, *type.element, type.at(const_cast<void*>(value), i), Path{&path, {}, i});
      }
      out += ']';
      return;
    }
    // AppendFields skips fields of these kinds, and lists of them, before they get here; a value
    // that still arrives is refused.
    case FieldKind::Reference:
    case FieldKind::Prefab:
    case FieldKind::Asset: break;
  }
  Refuse(path, "can't be written as a value");
}

// Base class fields first, as ForEachField walks them, without the std::function it takes.
void AppendFields(std::string& out, const ReflectedClass& cls, const void* object, unsigned requiredFlags,
                  const Path* parent, bool& first) {
  // first is shared by reference with the base call, so the first derived field gets a comma only
  // if a base field was written.
  if (const ReflectedClass* base = cls.Base())
    AppendFields(out, *base, cls.toBase(const_cast<void*>(object)), requiredFlags, parent, first);
  for (const ReflectedField& f : cls.fields) {
    // Every required bit must be set: with 5 required, flags 4 are skipped and flags 7 pass; 0
    // lets all pass.
    if (f.type->leftOutOfRecords || (f.flags & requiredFlags) != requiredFlags) continue;
    if (!first) out += ',';
    first = false;
    size_t badAt = 0;
    AppendJsonString(out, f.name, badAt);  // registered names are plain identifiers
    out += ':';
    AppendValue(out, *f.type, f.In(object), Path{parent, f.name});
  }
}

}  // namespace

// Copies unescaped bytes in runs. For a"b the quote at offset 1 flushes a, adds the escape and
// moves plain to 2; the end of the text flushes b.
bool AppendJsonString(std::string& out, std::string_view text, size_t& badAt) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // start of the run of bytes copied as they are
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = Utf8Length(text, i);
      if (length == 0) {
        out.append(text, plain, i - plain);
        badAt = i;
        return false;
      }
      i += length;
      continue;
    }
    const char* escape = nullptr;
    switch (c) {
      case '"': escape = "\\\""; break;
      case '\\': escape = "\\\\"; break;
      case '\b': escape = "\\b"; break;
      case '\t': escape = "\\t"; break;
      case '\n': escape = "\\n"; break;
      case '\f': escape = "\\f"; break;
      case '\r': escape = "\\r"; break;
      default: break;
    }
    if (!escape && c >= 0x20) {
      ++i;
      continue;
    }
    out.append(text, plain, i - plain);
    if (escape) {
      out += escape;
    } else {
      const char unicode[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(unicode, sizeof unicode);
    }
    plain = ++i;
  }
  out.append(text, plain, text.size() - plain);
  out += '"';
  return true;
}

void AppendRecordJson(std::string& out, const ReflectedClass& cls, const void* object, unsigned requiredFlags) {
  bool first = true;
  // Appends to out without clearing it; an object with no matching fields gives {}.
  out += '{';
  AppendFields(out, cls, object, requiredFlags, nullptr, first);
  out += '}';
}

}  // namespace engine
