/*
 * Turns a list of saved records into one indented JSON text and reads such a text back, with the
 * same format name, version and kind names on both sides. Export checks each key and string for
 * UTF-8 before it builds anything from them, since the JSON library throws on other bytes when it
 * writes. Import goes from the outside in: the parse, the format and version, then each record
 * through ReadRecord, stopping at the first fault with its place in `error`. Text quoted from a
 * key goes through PrintableText where it may hold unprintable bytes.
 */
#include "app/saves_document.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "app/checked_json.h"

namespace frostpick {
namespace {

using engine::SavedRecord;
using Json = nlohmann::json;

// Written by ToSavesDocument and demanded by FromSavesDocument: changing this or the version makes
// documents exported before unreadable.
constexpr const char* kFormat = "frostpick-saves";
constexpr int kVersion = 1;
// The document, its "records" array, one record: values are scalars (a state record is a string).
constexpr std::size_t kDocumentDepth = 3;

// Length of the UTF-8 sequence at `i`, or 0 when the bytes there are not one (overlong forms and
// surrogates included).
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  // Unsigned, because a plain char may be signed and a byte such as 0xc3 would then compare as
  // negative.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  // Lead bytes only: 80-BF are continuation bytes, C0 and C1 could only start overlong forms, and
  // F5 upwards would pass U+10FFFF.
  std::size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
  // A sequence cut off by the end of the text counts as bad; this also keeps the reads below
  // inside the view.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xc0) != 0x80) return 0;
  if (c == 0xe0 && b(i + 1) < 0xa0) return 0;   // overlong
  if (c == 0xed && b(i + 1) >= 0xa0) return 0;  // surrogate
  if (c == 0xf0 && b(i + 1) < 0x90) return 0;   // overlong
  if (c == 0xf4 && b(i + 1) >= 0x90) return 0;  // past U+10FFFF
  return n;
}

// Steps from sequence to sequence, so a continuation byte is only ever met as a lead when it is
// stray. Empty text passes.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The first control character (C0 or DEL), or npos.
std::size_t FirstControl(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) < 0x20 || s[i] == 0x7f) return i;
  return std::string_view::npos;
}

// Takes integers only: 3.0 is refused although its value is whole. 4294967295 is refused too,
// where a plain cast would make it -1. `out` is left alone on failure.
bool ReadInt(const Json& v, int32_t& out) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // An unsigned number is one above the signed range: read as signed it would wrap.
  if (v.is_number_unsigned()) {
    // The library's parser stores non-negative integers as unsigned, so ordinary values like 3
    // come this way and only negative ones go on below.
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  const int64_t i = v.get<int64_t>();
  if (i < lo || i > hi) return false;
  out = static_cast<int32_t>(i);
  return true;
}

bool ReadFloat(const Json& v, float& out) {
  if (v.is_null()) {
    out = std::numeric_limits<float>::quiet_NaN();  // how an export writes a NaN
    return true;
  }
  if (!v.is_number()) return false;
  // Integers are welcome here as well: 2 reads as 2.0.
  const double d = v.get<double>();
  // A double past the float range has no float to become (converting it is undefined).
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  out = static_cast<float>(d);
  return true;
}

// Fills `out` as it goes, so after a failure it may hold part of a record. The returns use the
// comma operator: the message is assigned, then false is the result.
bool ReadRecord(const Json& r, const std::string& where, SavedRecord& out, std::string& error) {
  if (!r.is_object()) return error = where + ": not an object", false;
  const auto key = r.find("key");
  if (key == r.end() || !key->is_string() || key->get_ref<const std::string&>().empty())
    return error = where + ".key: not a non-empty string", false;
  out.key = key->get<std::string>();
  if (const std::size_t at = FirstControl(out.key); at != std::string::npos)
    return error = where + ".key: '" + PrintableText(out.key) + "' holds a control character (byte " +
                   std::to_string(at) + ")",
           false;
  const auto kindMember = r.find("kind");
  // A missing kind or one that is not a string becomes "", which matches no branch below and ends
  // in the kind error.
  const std::string kind =
      kindMember != r.end() && kindMember->is_string() ? kindMember->get<std::string>() : "";
  // A missing value differs from a null one: null is a legal float.
  const auto value = r.find("value");
  if (value == r.end()) return error = where + ".value: missing", false;
  const Json& v = *value;
  if (kind == "int") {
    out.kind = SavedRecord::Kind::Int;
    if (!ReadInt(v, out.i)) return error = where + ".value: not a 32-bit integer", false;
  } else if (kind == "float") {
    out.kind = SavedRecord::Kind::Float;
    if (!ReadFloat(v, out.f)) return error = where + ".value: not a number in the float range", false;
  } else if (kind == "string") {
    if (!v.is_string()) return error = where + ".value: not a string", false;
    out.kind = SavedRecord::Kind::String;
    out.s = v.get<std::string>();
    // A state record the game could not load would be a lost save once imported.
    if (out.key.rfind(kStateRecordPrefix, 0) == 0) {
      Json record;
      std::string why;
      // Parsed again on its own because the document sees this text as one string, so neither its
      // nesting nor its repeated names were checked with the rest. The parsed result is dropped;
      // the text is kept as it came.
      if (!ParseCheckedJson(out.s, kMaxStateRecordDepth, record, why))
        return error = where + ".value: the state record of '" + out.key + "' can't be loaded (" + why + ")",
               false;
      if (!record.is_object())
        return error = where + ".value: the state record of '" + out.key + "' is not a JSON object", false;
    }
  } else {
    return error = where + ".kind: not \"int\", \"float\" or \"string\"", false;
  }
  return true;
}

}  // namespace

// `text` is assigned only once all records have passed, so a failure leaves it as it was.
bool ToSavesDocument(const std::vector<SavedRecord>& records, std::string& text, std::string& error) {
  Json list = Json::array();
  for (const SavedRecord& r : records) {
    if (!IsUtf8(r.key) || (r.kind == SavedRecord::Kind::String && !IsUtf8(r.s)))
      return error = "the record '" + PrintableText(r.key) + "' holds bytes that are not UTF-8, which the " +
                     "document can't carry; nothing was exported",
             false;
    // JSON has no NaN, hence the null. A finite float widens to double without loss, so ReadFloat
    // narrows it back to the same value.
    Json value = r.kind == SavedRecord::Kind::Int     ? Json(r.i)
                 : r.kind == SavedRecord::Kind::Float ? (std::isfinite(r.f) ? Json(r.f) : Json(nullptr))
                                                      : Json(r.s);
    list.push_back({{"key", r.key}, {"kind", SavedRecordKindName(r.kind)}, {"value", std::move(value)}});
  }
  const Json doc = {{"format", kFormat}, {"version", kVersion}, {"records", std::move(list)}};
  text = doc.dump(2) + "\n";
  return true;
}

bool FromSavesDocument(std::string_view text, std::vector<SavedRecord>& records, std::string& error) {
  records.clear();
  Json doc;
  if (!ParseCheckedJson(text, kDocumentDepth, doc, error)) return false;
  const auto format = doc.is_object() ? doc.find("format") : doc.end();
  if (format == doc.end() || *format != kFormat)
    return error = std::string("not an export of saved games (\"format\" is not \"") + kFormat + "\")", false;
  const auto version = doc.find("version");
  // Compared as JSON values: the string "1" is refused, while the number 1.0 equals 1.
  if (version == doc.end() || *version != kVersion)
    return error = "\"version\" is not " + std::to_string(kVersion), false;
  const auto list = doc.find("records");
  if (list == doc.end() || !list->is_array()) return error = "\"records\" is not an array", false;
  std::unordered_set<std::string> keys;
  keys.reserve(list->size());
  records.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = "records[" + std::to_string(i) + "]";
    // Fresh for each record, so no field carries over from the one before.
    SavedRecord out;
    if (!ReadRecord((*list)[i], where, out, error)) return false;
    // The set takes its own copy of the key, which must happen before the record is moved into the
    // list.
    if (!keys.insert(out.key).second)
      return error = where + ".key: '" + PrintableText(out.key) + "' comes twice", false;
    records.push_back(std::move(out));
  }
  return true;
}

// ReadRecord compares against these same spellings; a change here must be made there too, or
// exports stop importing.
const char* SavedRecordKindName(SavedRecord::Kind kind) {
  switch (kind) {
    case SavedRecord::Kind::Int:
      return "int";
    case SavedRecord::Kind::Float:
      return "float";
    case SavedRecord::Kind::String:
      return "string";
  }
  return "string";
}

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8Length(text, i);
    // C1 controls (U+0080-U+009F, C2 80-C2 9F) are read as escapes by some terminals too.
    const bool c1 = n == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    if (n == 0 || c < 0x20 || c == 0x7f || c1) {
      // A bad byte is escaped alone and reading resumes at the next one, so FF followed by "A"
      // gives \xffA. A C1 control is valid as a pair and both bytes go: C2 85 gives \xc2\x85.
      const std::size_t bytes = c1 ? 2 : 1;
      for (std::size_t k = 0; k < bytes; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[i + k]);
        if (b == '\n')
          out += "\\n";
        else if (b == '\r')
          out += "\\r";
        else if (b == '\t')
          out += "\\t";
        else {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\x";
          // High half first: for 1B, 1B >> 4 is 1 and 1B & 15 is 11, giving \x1b.
          out += kHex[b >> 4];
          out += kHex[b & 15];
        }
      }
      i += bytes;
      continue;
    }
    // A valid sequence is copied whole, so accented letters and other scripts stay readable.
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace frostpick
