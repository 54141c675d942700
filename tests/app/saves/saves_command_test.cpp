/*
 * Drives the saves command in-process against a SQLite store in a temporary folder of its own, and
 * judges it by exit code, printed text and what a later listing shows. Tests seed the store
 * through the engine's record API, take a listing as the reference, run export, clear or import,
 * and list again. Run leaves its text in output and errors, which the next Run overwrites, so a
 * result needed later has to be copied first.
 */
#include "app/saves_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/saved_records.h"
#include "tests/support/temp_path.h"

namespace frostpick {
namespace {

class SavesCommandTest : public ::testing::Test {
 protected:
  // Declared before store and document because members initialise in declaration order and both
  // paths are built from it.
  std::filesystem::path folder = engine::testing::UniqueTempPath("saves");
  std::string store = (folder / "preferences.sqlite").string();
  std::string document = (folder / "export.json").string();

  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Captures both streams in temporary files, since the command writes to FILE handles. Read
  // closes them, so each may be read once.
  int Run(SavesCommand::Action action, const std::string& file = {}, const std::string& id = {}) {
    Options o;
    o.dataDir = folder.string();
    o.saves = SavesCommand{action, id, file};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = RunSavesCommand(o, out, err);
    output = Read(out);
    errors = Read(err);
    return code;
  }
  static std::string Read(std::FILE* f) {
    std::rewind(f);
    std::string text;
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  }
  // Writes one record of each kind used here; the fields after the kind are the int, float and
  // string values, and those of the other kinds stay zero or empty.
  void Seed() {
    std::string error;
    ASSERT_TRUE(engine::ReplaceSavedRecords(
        store,
        {{"SerializedState-Pickaxe", engine::SavedRecord::Kind::String, 0, 0, R"({"level":3})"},
         {"last-loaded-level-index", engine::SavedRecord::Kind::Int, 2, 0, ""},
         {"volume", engine::SavedRecord::Kind::Float, 0, 0.5f, ""}},
        error))
        << error;
  }
  std::string Listing() {
    EXPECT_EQ(Run(SavesCommand::Action::Show), 0) << errors;
    return output;
  }
  std::string output, errors;
};

TEST_F(SavesCommandTest, ExportThenImportGivesBackEveryRecordExactly) {
  Seed();
  const std::string before = Listing();
  EXPECT_NE(before.find(R"(SerializedState-Pickaxe = {"level":3})"), std::string::npos) << before;
  ASSERT_EQ(Run(SavesCommand::Action::Export, document), 0) << errors;
  ASSERT_EQ(Run(SavesCommand::Action::Clear), 0) << errors;
  EXPECT_EQ(Listing(), "");
  ASSERT_EQ(Run(SavesCommand::Action::Import, document), 0) << errors;
  EXPECT_EQ(Listing(), before);
  ASSERT_EQ(Run(SavesCommand::Action::Show, {}, "Pickaxe"), 0);
  EXPECT_EQ(output, "SerializedState-Pickaxe = {\"level\":3}\n");
  EXPECT_EQ(Run(SavesCommand::Action::Show, {}, "Nothing"), 1);
}

// One bad record refuses the whole document before anything is written.
TEST_F(SavesCommandTest, ImportChecksTheWholeDocumentFirst) {
  Seed();
  const std::string before = Listing();
  // Where two records are given, the first is valid alone, so a partial write would show in the
  // listing. 4294967296 is 2^32, one past what 32 bits hold.
  const char* bad[] = {
      "not json",
      R"({"format": "other", "version": 1, "records": []})",
      R"({"format": "frostpick-saves", "version": 2, "records": []})",
      R"({"format": "frostpick-saves", "version": 1, "records": [{"key": "a", "kind": "int", "value": 1},
          {"key": "b", "kind": "int", "value": 4294967296}]})",
      R"({"format": "frostpick-saves", "version": 1, "records": [{"key": "a", "kind": "int", "value": 1},
          {"key": "a", "kind": "int", "value": 2}]})",
      R"({"format": "frostpick-saves", "version": 1, "records": [{"key": "SerializedState-X", "kind": "string",
          "value": "{broken"}]})",
      R"({"format": "frostpick-saves", "version": 1, "records": [{"key": "", "kind": "string", "value": ""}]})",
      R"({"format": "frostpick-saves", "version": 1, "records": [{"key": "k", "kind": "blob", "value": ""}]})",
  };
  for (const char* text : bad) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Run
    // opens the file.
    std::ofstream(document, std::ios::trunc) << text;
    EXPECT_EQ(Run(SavesCommand::Action::Import, document), 1) << text;
    EXPECT_NE(errors.find("nothing changed"), std::string::npos) << errors;
    EXPECT_EQ(Listing(), before) << text;
  }
}

}  // namespace
}  // namespace frostpick
