#pragma once
// Record text written straight into a string, without building a JSON tree first: saving the game runs
// inside a frame, and a kept string that has grown to the record's size makes a save allocate nothing
// here. The text is the one record.h describes, byte for byte what the JSON library's dump of
// FieldsToJson gives (so records written by either read the same): no spaces, members in declaration
// order, floats as FloatAsWritten prints through the library's own shortest-double routine ("0.1",
// "1.0", "-0.0", "1e-07", "3.4e+38"), strings with quotes, backslash and control characters escaped
// ("\n", "\u001f") and everything else, UTF-8 included, kept as it is.
#include <string>
#include <string_view>

#include "engine/data/reflection.h"

namespace engine {

// Appends the record of `object` (an object of `cls`): its value fields that carry every flag of
// `requiredFlags` (0: all of them; the filter applies to the record's own fields, nested records are
// written whole). Throws DataError naming the field ("inners[1].structFloat") when a float is infinite
// or NaN or a string is not UTF-8; `out` then ends in an unfinished text.
void AppendRecordJson(std::string& out, const ReflectedClass& cls, const void* object, unsigned requiredFlags = 0);

// Appends `text` as a JSON string literal, quotes included. Returns false, having appended an
// unfinished literal, when `text` is not UTF-8; `badAt` is then the offset of the first bad byte.
bool AppendJsonString(std::string& out, std::string_view text, size_t& badAt);

}  // namespace engine
