#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/saved_records.h"

namespace frostpick {

// The export of a saved game (`frostpick saves export|import`):
//   {"format": "frostpick-saves", "version": 1,
//    "records": [{"key": "SerializedState-Pickaxe", "kind": "string", "value": "{\"level\":3}"}, ...]}
// kinds "int" (a 32-bit integer), "float" (a number, or null for NaN), "string".

// The largest document import reads: far above any saved game, far below what the machine holds
// (the usage states it).
inline constexpr std::size_t kMaxSavesDocumentBytes = std::size_t{64} << 20;
// How deep a state record may nest: the game's records are a few levels; this leaves room to grow.
inline constexpr std::size_t kMaxStateRecordDepth = 32;
// What the game's state records are stored under: this prefix and the object's id.
inline constexpr std::string_view kStateRecordPrefix = "SerializedState-";

// The document of `records`, indented. False with `error` naming the record when a key or string is
// not UTF-8, which a JSON document cannot carry.
bool ToSavesDocument(const std::vector<engine::SavedRecord>& records, std::string& text, std::string& error);

// Reads a whole document; one fault refuses all of it (`records` is then unusable). Refused: not JSON,
// a repeated member name anywhere, nesting an export never has, another format or version, a record
// that is not {key, kind, value}, an empty key or one holding a control character, a key given twice,
// an int outside the 32-bit range (however it is written), a float outside the float range, and under
// a "SerializedState-" key a state record that is not a JSON object the game can load (repeated member
// names and nesting deeper than kMaxStateRecordDepth included). `error` says where.
bool FromSavesDocument(std::string_view text, std::vector<engine::SavedRecord>& records, std::string& error);

// A record's kind as the document and `saves list` spell it.
const char* SavedRecordKindName(engine::SavedRecord::Kind kind);

// A stored key or value as it can go to a terminal: control characters and bytes that are not UTF-8
// as \xHH (\n, \r, \t by name), so no record can send escapes or split its line.
std::string PrintableText(std::string_view text);

}  // namespace frostpick
