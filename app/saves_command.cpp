/*
 * Carries out the saves command on the stored records: list, show, export, import or clear.
 * RunSavesCommand() wraps Run(), which takes the data lock first, finds the save file in the
 * locked folder and then branches. Import and clear replace the records without reading the old
 * ones; the other actions read them all first. Results go to `out` and problems to `err`, and the
 * return value is the process exit code.
 */
#include "app/saves_command.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "app/data_lock_message.h"
#include "app/replace_file.h"
#include "app/saves_document.h"
#include "engine/prefs/data_lock.h"
#include "engine/prefs/saved_records.h"

namespace frostpick {
namespace {

using engine::SavedRecord;

// The float goes through the JSON writer because std::to_string would cut it to six decimals:
// 0.00000012 would become "0.000000".
std::string ValueText(const SavedRecord& r) {
  if (r.kind == SavedRecord::Kind::Int) return std::to_string(r.i);
  if (r.kind == SavedRecord::Kind::Float) return nlohmann::json(r.f).dump();
  return r.s;
}

// At most kMaxSavesDocumentBytes: a device or a huge file is refused after that much, not read whole.
bool ReadBounded(const std::string& file, std::string& text, std::string& error) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return error = "can't be read (" + std::string(std::strerror(errno)) + ")", false;
  text.clear();
  char buffer[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    // Checked before appending, so the text never grows past the limit; a file of exactly the
    // limit is still accepted.
    if (text.size() + n > kMaxSavesDocumentBytes) {
      std::fclose(in);
      return error = "is larger than " + std::to_string(kMaxSavesDocumentBytes >> 20) +
                     " MiB, which no export is",
             false;
    }
    text.append(buffer, n);
    // A short read means the end of the file or an error, and ferror() below tells them apart. It
    // is asked before fclose(), after which the stream may not be used.
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return error = "can't be read", false;
  return true;
}

// An export inside the data folder could land on the save itself (or on its journal) and spoil it.
bool InsideFolder(const std::string& target, const std::string& folder) {
  std::error_code ec;
  // Only the parent is resolved, because the export file itself may not exist yet and canonical()
  // needs an existing path. A bare file name has no parent and means the current directory.
  std::filesystem::path parent = std::filesystem::path(target).parent_path();
  if (parent.empty()) parent = ".";
  const std::filesystem::path at = std::filesystem::canonical(parent, ec);
  if (ec) return false;  // no such folder: the write fails and says so
  const std::filesystem::path data = std::filesystem::canonical(folder, ec);
  if (ec) return false;
  // Compares whole path components, so for the data folder /u/data a target in /u/data/old is
  // inside but one in /u/data2 is not, which a plain text prefix would confuse. Both paths are
  // canonical, so links and ".." can't hide a match.
  auto a = at.begin();
  for (auto d = data.begin(); d != data.end(); ++d, ++a)
    if (a == at.end() || *a != *d) return false;
  return true;
}

// A link to a file stands for that file: it is the file that is checked and replaced, the link stays.
std::string ExportTarget(const std::string& file) {
  std::error_code ec;
  // A link to a device or to nothing comes back as given. For the device, ReplaceFile() then
  // writes through the link.
  if (!std::filesystem::is_symlink(file, ec) || !std::filesystem::is_regular_file(file, ec)) return file;
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  return ec ? file : real.string();
}

int Import(const SavesCommand& command, const std::string& path, std::FILE* out, std::FILE* err) {
  std::string text, error;
  std::vector<SavedRecord> records;
  // The document is read and parsed in full before the save is touched, so a bad file is refused
  // while the old records still stand.
  if (!ReadBounded(command.file, text, error) || !FromSavesDocument(text, records, error)) {
    // The reason quotes the document (member names, the parser's last bytes): never raw to the terminal.
    std::fprintf(err, "frostpick: '%s' was not imported, nothing changed: %s\n", command.file.c_str(),
                 PrintableText(error).c_str());
    return 1;
  }
  if (!engine::ReplaceSavedRecords(path, records, error)) {
    std::fprintf(err, "frostpick: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "imported %zu records into %s\n", records.size(), path.c_str());
  return 0;
}

int Export(const SavesCommand& command, const std::string& folder, const std::vector<SavedRecord>& records,
           std::FILE* out, std::FILE* err) {
  // The link is resolved before the folder check; otherwise a link outside the data folder could
  // lead to a file inside it.
  const std::string target = ExportTarget(command.file);
  if (InsideFolder(target, folder)) {
    std::fprintf(err, "frostpick: '%s' is inside the data folder '%s'; export to a file outside it\n",
                 command.file.c_str(), folder.c_str());
    return 1;
  }
  std::string text, error;
  // ReplaceFile() runs only if the document could be built, and either one leaves its reason in
  // `error`.
  if (!ToSavesDocument(records, text, error) || !ReplaceFile(target, text, error)) {
    std::fprintf(err, "frostpick: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "exported %zu records to %s\n", records.size(), command.file.c_str());
  return 0;
}

int Run(const Options& options, std::FILE* out, std::FILE* err) {
  const SavesCommand& command = *options.saves;
  engine::DataLock::Outcome outcome{};
  long holder = 0;
  std::string folder, problem;
  // Held in a local until Run() returns, so the lock object outlives every read and replacement
  // below.
  std::unique_ptr<engine::DataLock> lock =
      engine::DataLock::Acquire(options.dataDir, outcome, holder, folder, &problem);
  if (outcome == engine::DataLock::Outcome::Busy) {
    std::fprintf(err, "frostpick: %s\n", DataInUseMessage(folder, holder).c_str());
    return 3;
  }
  if (outcome == engine::DataLock::Outcome::NoFolder) {
    std::fprintf(err, "frostpick: %s\n", problem.c_str());
    return 1;
  }
  const std::string path = engine::SaveFilePath(folder);
  // Handled before the records are read, as is clearing, so a save that can't be read can still be
  // replaced or emptied.
  if (command.action == SavesCommand::Action::Import) return Import(command, path, out, err);
  std::string error;
  if (command.action == SavesCommand::Action::Clear) {
    // An empty record list is what clears the save; it takes the same path as an import.
    if (!engine::ReplaceSavedRecords(path, {}, error)) {
      std::fprintf(err, "frostpick: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(out, "cleared the saved game in %s\n", folder.c_str());
    return 0;
  }

  std::vector<SavedRecord> records;
  if (!engine::ReadSavedRecords(path, records, error)) {
    std::fprintf(err, "frostpick: %s\n", error.c_str());
    return 1;
  }
  switch (command.action) {
    case SavesCommand::Action::List:
      // One line per record with tabs between key, kind and the length of the value's text in
      // bytes: the integer 120 shows 3. The value itself is not printed.
      for (const SavedRecord& r : records)
        std::fprintf(out, "%s\t%s\t%zu\n", PrintableText(r.key).c_str(), SavedRecordKindName(r.kind),
                     ValueText(r).size());
      return 0;
    case SavesCommand::Action::Show: {
      bool found = false;
      for (const SavedRecord& r : records) {
        // An id matches a record's full key or the key without the state prefix, so one id can
        // print two records. An empty id shows them all.
        if (!command.id.empty() && r.key != command.id &&
            r.key != std::string(kStateRecordPrefix) + command.id)
          continue;
        found = true;
        std::fprintf(out, "%s = %s\n", PrintableText(r.key).c_str(), PrintableText(ValueText(r)).c_str());
      }
      // Showing everything in an empty save is a success; only a named record that is missing
      // gives exit code 1.
      if (!found && !command.id.empty()) {
        std::fprintf(err, "frostpick: no saved record '%s'\n", PrintableText(command.id).c_str());
        return 1;
      }
      return 0;
    }
    case SavesCommand::Action::Export:
      return Export(command, folder, records, out, err);
    default:
      return 0;
  }
}

}  // namespace

int RunSavesCommand(const Options& options, std::FILE* out, std::FILE* err) {
  try {
    return Run(options, out, err);
  } catch (const std::exception& e) {
    // Nothing below is known to throw; if something does, it is said, not an abort.
    std::fprintf(err, "frostpick: the saves command failed: %s\n", e.what());
    return 1;
  }
}

}  // namespace frostpick
