#include "app/saves_command.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data_lock_message.h"
#include "engine/prefs/data_lock.h"
#include "engine/prefs/saved_records.h"

namespace frostpick {
namespace {

using engine::SavedRecord;
using Json = nlohmann::json;

constexpr const char* kFormat = "frostpick-saves";
// FromDocument() accepts exactly this version, so raising it makes files exported earlier
// unreadable unless the check there changes too.
constexpr int kVersion = 1;
// Import uses this prefix to tell which strings must hold a JSON object, and Show uses it to let
// the user leave it out.
constexpr std::string_view kStatePrefix = "SerializedState-";

// These names go into exported files and are compared in FromDocument(); change both together.
const char* KindName(SavedRecord::Kind kind) {
  switch (kind) {
    case SavedRecord::Kind::Int: return "int";
    case SavedRecord::Kind::Float: return "float";
    case SavedRecord::Kind::String: return "string";
  }
  return "string";
}

// Floats go through JSON to get a short text that still reads back as the same value: 0.5 gives
// "0.5", and NaN gives "null".
std::string ValueText(const SavedRecord& r) {
  if (r.kind == SavedRecord::Kind::Int) return std::to_string(r.i);
  if (r.kind == SavedRecord::Kind::Float) return Json(r.f).dump();
  return r.s;
}

Json ToDocument(const std::vector<SavedRecord>& records) {
  Json list = Json::array();
  for (const SavedRecord& r : records) {
    // JSON has no NaN or infinity, so a float that is not finite is written as null;
    // FromDocument() reads null back as NaN.
    Json value = r.kind == SavedRecord::Kind::Int     ? Json(r.i)
                 : r.kind == SavedRecord::Kind::Float ? (std::isfinite(r.f) ? Json(r.f) : Json(nullptr))
                                                      : Json(r.s);
    list.push_back({{"key", r.key}, {"kind", KindName(r.kind)}, {"value", std::move(value)}});
  }
  return {{"format", kFormat}, {"version", kVersion}, {"records", std::move(list)}};
}

// The whole document is checked before anything is written: one bad record refuses it all.
bool FromDocument(const std::string& text, std::vector<SavedRecord>& records, std::string& error) {
  // The last argument turns exceptions off: bad text gives a discarded value, which the next line
  // tests. Each refusal below uses the comma operator to set the error and return false in one
  // statement. Records accepted before a refusal stay in the caller's vector, so it must not be
  // used after false.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return error = "not JSON", false;
  // The object test comes first because value() throws on anything that is not an object.
  if (!doc.is_object() || doc.value("format", "") != kFormat)
    return error = std::string("not an export of saved games (\"format\" is not \"") + kFormat + "\")", false;
  if (!doc.contains("version") || doc["version"] != kVersion)
    return error = "\"version\" is not " + std::to_string(kVersion), false;
  const auto list = doc.find("records");
  if (list == doc.end() || !list->is_array()) return error = "\"records\" is not an array", false;
  // Keys seen so far, to refuse duplicates: a second "a" at index 2 gives "records[2].key: 'a'
  // comes twice".
  std::vector<std::string> keys;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& r = (*list)[i];
    const std::string where = "records[" + std::to_string(i) + "]";
    if (!r.is_object()) return error = where + ": not an object", false;
    if (!r.contains("key") || !r["key"].is_string() || r["key"].get_ref<const std::string&>().empty())
      return error = where + ".key: not a non-empty string", false;
    SavedRecord out;
    out.key = r["key"].get<std::string>();
    for (const std::string& k : keys)
      if (k == out.key) return error = where + ".key: '" + out.key + "' comes twice", false;
    // A missing kind, or one that is not a string, becomes empty text and is refused by the last
    // branch below.
    const std::string kind = r.contains("kind") && r["kind"].is_string() ? r["kind"].get<std::string>() : "";
    if (!r.contains("value")) return error = where + ".value: missing", false;
    const Json& v = r["value"];
    if (kind == "int") {
      // The range is tested at 64 bits, before the cast could cut the number: 2147483647 passes
      // and 2147483648 is refused. 3.0 is refused too, since JSON holds it as a float.
      if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
          v.get<int64_t>() > std::numeric_limits<int32_t>::max())
        return error = where + ".value: not a 32-bit integer", false;
      out.kind = SavedRecord::Kind::Int;
      out.i = static_cast<int32_t>(v.get<int64_t>());
    } else if (kind == "float") {
      if (!v.is_number() && !v.is_null()) return error = where + ".value: not a number", false;
      out.kind = SavedRecord::Kind::Float;
      out.f = v.is_null() ? std::numeric_limits<float>::quiet_NaN() : v.get<float>();
    } else if (kind == "string") {
      if (!v.is_string()) return error = where + ".value: not a string", false;
      out.kind = SavedRecord::Kind::String;
      out.s = v.get<std::string>();
      // A state record the game could not read would be a lost save once imported.
      if (out.key.rfind(kStatePrefix, 0) == 0) {
        // Any object passes, even {}, while [] or 12 is refused; the members inside are not looked
        // at.
        const Json record = Json::parse(out.s, nullptr, false);
        if (record.is_discarded() || !record.is_object())
          return error = where + ".value: the state record of '" + out.key + "' is not a JSON object", false;
      }
    } else {
      return error = where + ".kind: not \"int\", \"float\" or \"string\"", false;
    }
    // The key is copied before the next line moves the record away.
    keys.push_back(out.key);
    records.push_back(std::move(out));
  }
  return true;
}

}  // namespace

// Needs options.saves to be set. Returns 0 when done, 1 on failure and 3 when another process
// holds the data directory.
int RunSavesCommand(const Options& options, std::FILE* out, std::FILE* err) {
  const SavesCommand& command = *options.saves;
  engine::DataLock::Outcome outcome{};
  long holder = 0;
  std::string folder;
  // Held until the function returns, so no game can start on this directory between the read and
  // the write.
  std::unique_ptr<engine::DataLock> lock = engine::DataLock::Acquire(options.dataDir, outcome, holder, folder);
  if (outcome == engine::DataLock::Outcome::Busy) {
    std::fprintf(err, "frostpick: %s\n", DataInUseMessage(folder, holder).c_str());
    return 3;
  }
  // Playing can go on without a folder, and main stops only on Busy, but this command has nothing
  // to work on.
  if (outcome == engine::DataLock::Outcome::NoFolder) {
    std::fprintf(err, "frostpick: no data folder (set --data-dir, XDG_DATA_HOME or HOME)\n");
    return 1;
  }
  const std::string path = engine::SaveFilePath(folder);
  std::vector<SavedRecord> records;
  std::string error;

  if (command.action == SavesCommand::Action::Import) {
    std::ifstream in(command.file, std::ios::binary);
    if (!in) {
      std::fprintf(err, "frostpick: '%s' can't be read\n", command.file.c_str());
      return 1;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which FromDocument() refuses as not JSON.
    text << in.rdbuf();
    if (!FromDocument(text.str(), records, error)) {
      std::fprintf(err, "frostpick: '%s' was not imported, nothing changed: %s\n", command.file.c_str(), error.c_str());
      return 1;
    }
    if (!engine::ReplaceSavedRecords(path, records, error)) {
      std::fprintf(err, "frostpick: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(out, "imported %zu records into %s\n", records.size(), path.c_str());
    return 0;
  }
  if (command.action == SavesCommand::Action::Clear) {
    if (!engine::ReplaceSavedRecords(path, {}, error)) {
      std::fprintf(err, "frostpick: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(out, "cleared the saved game in %s\n", folder.c_str());
    return 0;
  }

  // Import and Clear have returned by now; only the actions that need the present records read
  // them.
  if (!engine::ReadSavedRecords(path, records, error)) {
    std::fprintf(err, "frostpick: %s\n", error.c_str());
    return 1;
  }
  switch (command.action) {
    case SavesCommand::Action::List:
      // The third column is the length of the value's text in bytes: the int 120 gives 3.
      for (const SavedRecord& r : records)
        std::fprintf(out, "%s\t%s\t%zu\n", r.key.c_str(), KindName(r.kind), ValueText(r).size());
      return 0;
    case SavesCommand::Action::Show: {
      bool found = false;
      for (const SavedRecord& r : records) {
        // An id matches a full key or a state key without its prefix: "Player" finds both "Player"
        // and "SerializedState-Player". An empty id shows everything.
        if (!command.id.empty() && r.key != command.id && r.key != std::string(kStatePrefix) + command.id) continue;
        found = true;
        std::fprintf(out, "%s = %s\n", r.key.c_str(), ValueText(r).c_str());
      }
      // Without an id, an empty store is no error: nothing is printed and the result is 0.
      if (!found && !command.id.empty()) {
        std::fprintf(err, "frostpick: no saved record '%s'\n", command.id.c_str());
        return 1;
      }
      return 0;
    }
    case SavesCommand::Action::Export: {
      std::ofstream file(command.file, std::ios::binary | std::ios::trunc);
      file << ToDocument(records).dump(2) << '\n';
      // A failed open or write leaves the stream in a failed state, so this one test after
      // flushing covers them all. The target was already truncated when it was opened.
      if (!file.flush()) {
        std::fprintf(err, "frostpick: '%s' could not be written\n", command.file.c_str());
        return 1;
      }
      std::fprintf(out, "exported %zu records to %s\n", records.size(), command.file.c_str());
      return 0;
    }
    default: return 0;
  }
}

}  // namespace frostpick
