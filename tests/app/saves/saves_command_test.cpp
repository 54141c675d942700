#include "app/saves_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  std::filesystem::path folder = engine::testing::UniqueTempPath("saves");
  std::filesystem::path data = folder / "data";  // the data folder; documents go beside it
  std::string store = (data / "preferences.sqlite").string();
  std::string document = (folder / "export.json").string();

  void SetUp() override { std::filesystem::create_directories(data); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  int Run(SavesCommand::Action action, const std::string& file = {}, const std::string& id = {}) {
    Options o;
    o.dataDir = data.string();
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
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  }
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

// The bytes of the store's files, to show a refused command left them as they were.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Doc(const std::string& records) {
  return R"({"format": "frostpick-saves", "version": 1, "records": [)" + records + "]}";
}

// One fault anywhere refuses the whole document before anything is written; the message says where.
TEST_F(SavesCommandTest, ImportChecksTheWholeDocumentFirst) {
  Seed();
  const std::string before = Listing();
  const std::string storeBytes = FileBytes(store);
  const std::string deepRecord = "{\\\"level\\\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  const std::string deepState = "{\\\"level\\\":" + std::string(40, '[') + std::string(40, ']') + "}";
  const struct {
    std::string text;
    std::string says;
  } bad[] = {
      {"not json", "not JSON"},
      {R"({"format": "other", "version": 1, "records": []})", "\"format\""},
      {R"({"format": 5, "version": 1, "records": []})", "\"format\""},
      {R"({"format": "frostpick-saves", "version": 2, "records": []})", "\"version\""},
      {Doc(R"({"key": "a", "kind": "int", "value": 1}, {"key": "b", "kind": "int", "value": 4294967296})"),
       "records[1].value: not a 32-bit integer"},
      // Integers past the 32-bit range however they are spelled: unsigned past int64, past it below, as a float.
      {Doc(R"({"key": "a", "kind": "int", "value": 18446744073709551615})"), "records[0].value: not a 32-bit integer"},
      {Doc(R"({"key": "a", "kind": "int", "value": 9223372036854775808})"), "records[0].value: not a 32-bit integer"},
      {Doc(R"({"key": "a", "kind": "int", "value": -9223372036854775809})"), "records[0].value: not a 32-bit integer"},
      {Doc(R"({"key": "a", "kind": "int", "value": 2147483648})"), "records[0].value: not a 32-bit integer"},
      {Doc(R"({"key": "a", "kind": "int", "value": 1e10})"), "records[0].value: not a 32-bit integer"},
      {Doc(R"({"key": "a", "kind": "float", "value": 1e39})"), "records[0].value: not a number in the float range"},
      {Doc(R"({"key": "a", "kind": "int", "value": 1}, {"key": "a", "kind": "int", "value": 2})"),
       "records[1].key: 'a' comes twice"},
      // A repeated member name anywhere: at the top (a second, empty list would empty the save), in a record.
      {R"({"format": "frostpick-saves", "version": 1, "records": [{"key": "a", "kind": "int", "value": 1}],
          "records": []})",
       "the top level: member \"records\" comes twice"},
      {Doc(R"({"key": "a", "kind": "int", "value": 1, "value": 2})"), "records[0]: member \"value\" comes twice"},
      {Doc(R"({"key": "SerializedState-X", "kind": "string", "value": "{\"level\":1,\"level\":2}"})"),
       "member \"level\" comes twice"},
      {Doc(R"({"key": "SerializedState-X", "kind": "string", "value": "{broken"})"), "the state record of"},
      // A state record deeper than any the game writes; a document nested where no export is.
      {Doc(R"({"key": "SerializedState-X", "kind": "string", "value": ")" + deepState + "\"}"),
       "nested deeper than 32 levels"},
      {Doc(R"({"key": "SerializedState-X", "kind": "string", "value": ")" + deepRecord + "\"}"),
       "nested deeper than 32 levels"},
      {std::string(1'000'000, '['), "[0][0][0]: nested deeper than 3 levels"},
      {Doc(R"({"key": "a", "kind": "int", "value": [1]})"), "records[0].value: nested deeper than 3 levels"},
      {Doc(R"({"key": "", "kind": "string", "value": ""})"), "records[0].key"},
      {Doc(R"({"key": "k", "kind": "blob", "value": ""})"), "records[0].kind"},
      // Control characters in a key would reach a terminal or split a listing's line.
      {Doc(R"({"key": "a\u001b[2Jb", "kind": "int", "value": 1})"), R"('a\x1b[2Jb' holds a control character)"},
      {Doc(R"({"key": "a\nb", "kind": "int", "value": 1})"), "holds a control character"},
      {Doc(R"({"key": "a\u0000", "kind": "int", "value": 1})"), "holds a control character"},
      {Doc(R"({"key": "a\u007f", "kind": "int", "value": 1})"), "holds a control character"},
      // The refusal itself quotes the document (a member name, the parser's last bytes): escaped too.
      {R"({"\u001b[2J": 1, "\u001b[2J": 2})", R"(member "\x1b[2J" comes twice)"},
      {Doc(R"({"key": "SerializedState-X", "kind": "string", "value": "{\"\\u001b]0;T\\u0007\":1,\"\\u001b]0;T\\u0007\":2}"})"),
       R"(member "\x1b]0;T\x07" comes twice)"},
      {R"({"\u001b[31m": [[[1]]]})", R"(\x1b[31m[0][0]: nested deeper than 3 levels)"},
      {"{\"a\": \xff}", R"(last read: '"a": \xff')"},
  };
  for (const auto& [text, says] : bad) {
    SCOPED_TRACE(text.substr(0, 200));
    std::ofstream(document, std::ios::trunc) << text;
    EXPECT_EQ(Run(SavesCommand::Action::Import, document), 1);
    EXPECT_NE(errors.find("nothing changed"), std::string::npos) << errors;
    EXPECT_NE(errors.find(says), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
    EXPECT_EQ(FileBytes(store), storeBytes);
    EXPECT_EQ(Listing(), before);
  }
}

// A document past the bound is refused after reading that much, never read whole: an endless device too.
TEST_F(SavesCommandTest, ImportReadsAtMostItsBound) {
  Seed();
  const std::string storeBytes = FileBytes(store);
  EXPECT_EQ(Run(SavesCommand::Action::Import, "/dev/zero"), 1);
  EXPECT_NE(errors.find("is larger than 64 MiB"), std::string::npos) << errors;
  EXPECT_EQ(FileBytes(store), storeBytes);
}

TEST_F(SavesCommandTest, ManyRecordsAndEveryIntegerSpellingInRangeImport) {
  std::string records;
  for (int i = 0; i < 20'000; ++i)
    records += std::string(i ? "," : "") + R"({"key": "k)" + std::to_string(i) + R"(", "kind": "int", "value": )" +
               std::to_string(i) + "}";
  records += R"(,{"key": "max", "kind": "int", "value": 2147483647},{"key": "min", "kind": "int", "value": -2147483648})";
  std::ofstream(document, std::ios::trunc) << Doc(records);
  ASSERT_EQ(Run(SavesCommand::Action::Import, document), 0) << errors;
  EXPECT_EQ(output.find("imported 20002 records"), 0u) << output;
  ASSERT_EQ(Run(SavesCommand::Action::Show, {}, "max"), 0);
  EXPECT_EQ(output, "max = 2147483647\n");
  ASSERT_EQ(Run(SavesCommand::Action::Show, {}, "min"), 0);
  EXPECT_EQ(output, "min = -2147483648\n");
}

// Stored bytes a document can't carry refuse the export with a message; the file there stays whole.
TEST_F(SavesCommandTest, AFailedExportLeavesTheTargetAsItWas) {
  std::string error;
  ASSERT_TRUE(engine::ReplaceSavedRecords(store, {{"bad\xff", engine::SavedRecord::Kind::Int, 1, 0, ""}}, error));
  const std::filesystem::path target = engine::testing::UniqueTempPath("saves-target");
  std::ofstream(target) << "an earlier export";
  EXPECT_EQ(Run(SavesCommand::Action::Export, target.string()), 1);
  EXPECT_NE(errors.find(R"('bad\xff' holds bytes that are not UTF-8)"), std::string::npos) << errors;
  EXPECT_EQ(FileBytes(target), "an earlier export");
  Seed();
  // A target that can't be written at all is said so, and nothing is left beside it.
  EXPECT_EQ(Run(SavesCommand::Action::Export, (folder / "no-such-folder" / "x.json").string()), 1);
  EXPECT_NE(errors.find("could not be written"), std::string::npos) << errors;
  std::filesystem::remove(target);
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
    EXPECT_EQ(entry.path().string().find(target.string() + ".tmp"), std::string::npos) << entry.path();
}

TEST_F(SavesCommandTest, ExportReplacesAnExistingFileWhole) {
  Seed();
  const std::filesystem::path target = engine::testing::UniqueTempPath("saves-target");
  std::ofstream(target) << std::string(100'000, '#');
  ASSERT_EQ(Run(SavesCommand::Action::Export, target.string()), 0) << errors;
  const std::string text = FileBytes(target);
  std::filesystem::remove(target);
  EXPECT_EQ(text.find("{\n  \"format\": \"frostpick-saves\""), 0u) << text.substr(0, 100);
  EXPECT_EQ(text.find('#'), std::string::npos);
}

// An export into the data folder could land on the save itself and spoil it at the next start.
TEST_F(SavesCommandTest, ExportIntoTheDataFolderIsRefused) {
  Seed();
  const std::string storeBytes = FileBytes(store);
  std::filesystem::create_directories(data / "sub");
  for (const std::filesystem::path& target :
       {std::filesystem::path(store), data / "export.json", data / "sub" / "x.json", data / "sub" / ".." / "y"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(Run(SavesCommand::Action::Export, target.string()), 1);
    EXPECT_NE(errors.find("is inside the data folder"), std::string::npos) << errors;
  }
  // A link outside the folder that names the save is the save.
  std::filesystem::create_symlink(store, folder / "link");
  EXPECT_EQ(Run(SavesCommand::Action::Export, (folder / "link").string()), 1);
  EXPECT_NE(errors.find("is inside the data folder"), std::string::npos) << errors;
  EXPECT_EQ(FileBytes(store), storeBytes);
  EXPECT_FALSE(std::filesystem::exists(data / "export.json"));
}

// What a target is stays what it was: a link keeps naming its file, a pipe stays a pipe (so a device
// such as /dev/null is never replaced by an ordinary file).
TEST_F(SavesCommandTest, ExportWritesThroughALinkAndIntoAPipe) {
  Seed();
  std::ofstream(document) << "old";
  std::filesystem::create_symlink(document, folder / "link");
  ASSERT_EQ(Run(SavesCommand::Action::Export, (folder / "link").string()), 0) << errors;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
  EXPECT_NE(FileBytes(document).find("last-loaded-level-index"), std::string::npos);

  const std::string pipe = (folder / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(Run(SavesCommand::Action::Export, pipe), 0) << errors;
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  char buffer[4096];
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  ASSERT_GT(n, 0);
  EXPECT_NE(std::string(buffer, static_cast<std::size_t>(n)).find("\"frostpick-saves\""), std::string::npos);
}

// A stored key or value with control characters is printed escaped: no escape reaches the terminal,
// no record splits its line.
TEST_F(SavesCommandTest, ListAndShowPrintControlCharactersEscaped) {
  std::string error;
  ASSERT_TRUE(engine::ReplaceSavedRecords(
      store, {{std::string("a\x1b[31mb\0c", 9), engine::SavedRecord::Kind::String, 0, 0, "one\ntwo\r\x07\xc2\x9b!"}},
      error));
  ASSERT_EQ(Run(SavesCommand::Action::List), 0) << errors;
  EXPECT_EQ(output, "a\\x1b[31mb\\x00c\tstring\t12\n");
  ASSERT_EQ(Run(SavesCommand::Action::Show), 0) << errors;
  EXPECT_EQ(output, "a\\x1b[31mb\\x00c = one\\ntwo\\r\\x07\\xc2\\x9b!\n");
}

// What keeps the command from the data folder is said, not a blanket "no data folder".
TEST_F(SavesCommandTest, AFolderThatCantBeUsedIsNamedWithWhatFailed) {
  std::ofstream(folder / "a-file") << "x";
  const struct {
    std::filesystem::path dataDir;
    std::string says;
  } cases[] = {
      {folder / "a-file", "the data folder '" + (folder / "a-file").string() + "' can't be made"},
      {folder / "a-file" / "below", "can't be made: Not a directory"},
      {folder / std::string(300, 'n'), "can't be made: File name too long"},
  };
  for (const auto& [dataDir, says] : cases) {
    SCOPED_TRACE(dataDir);
    data = dataDir;
    EXPECT_EQ(Run(SavesCommand::Action::List), 1);
    EXPECT_NE(errors.find(says), std::string::npos) << errors;
    EXPECT_EQ(errors.find("no data folder"), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace frostpick
