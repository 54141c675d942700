/*
 * Pins the exact text that ToJson writes for a record and the errors it raises for values JSON
 * can't carry. Sample is compared in two ways: with fragments spelled out in the tables, and with
 * the dump of the tree that FieldsToJson builds from the same fields. Good texts are also read
 * back through FromJsonOverwrite and written again. The last test covers the form of ToJson that
 * filters by flags and writes into the caller's buffer.
 */
#include "engine/data/internal/record_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/record.h"
#include "engine/data/internal/value_codec.h"
#include "tests/engine/data/fixtures.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

struct Sample {
  int32_t i = 0;
  int64_t l = 0;
  float f = 0;
  std::string s;
  fixtures::Tiny tiny = fixtures::Tiny::A;
  std::vector<std::vector<float>> nested;
  // The order of these calls is the order of the members in the text; nested comes last, so its
  // fragment in the table ends with the closing brace.
  static void Reflect(Fields<Sample>& f) {
    f.Field("i", &Sample::i)
        .Field("l", &Sample::l)
        .Field("f", &Sample::f)
        .Field("s", &Sample::s)
        .Field("tiny", &Sample::tiny)
        .Field("nested", &Sample::nested);
  }
};
ENGINE_RECORD_NAMED(Sample, "RecordWriterTest.Sample")

// What records were before they were written directly: the JSON library's dump of the tree.
std::string AsTree(const Sample& sample) { return FieldsToJson(Reflection::Entry<Sample>(), &sample).dump(); }

// The text records have always had, value by value, so files saved by earlier builds read the same.
TEST(RecordWriterTest, TextIsByteForByteWhatTheTreeDumpGave) {
  // text is a part or the whole of the record. The comma or brace at its end pins where the value
  // stops: a fragment ending in 0.1 and a comma doesn't match 0.10000000149.
  struct Case {
    const char* what;
    std::function<void(Sample&)> set;
    const char* text;
  };
  // 0.1f has to come out as 0.1, not as the longer 0.10000000149011612 it gives when widened to
  // double. The entries for 1e14 and 1e15 show the text changing from decimals to an exponent. In
  // the control character entry the zero byte is appended separately, and 0x7f is expected
  // unescaped.
  const Case cases[] = {
      {"defaults", [](Sample&) {}, R"({"i":0,"l":0,"f":0.0,"s":"","tiny":0,"nested":[]})"},
      {"integer limits",
       [](Sample& s) {
         s.i = std::numeric_limits<int32_t>::min();
         s.l = std::numeric_limits<int64_t>::max();
         s.tiny = fixtures::Tiny::B;
       },
       R"({"i":-2147483648,"l":9223372036854775807,"f":0.0,"s":"","tiny":200,"nested":[]})"},
      {"negative 64-bit", [](Sample& s) { s.l = std::numeric_limits<int64_t>::min(); }, R"("l":-9223372036854775808,)"},
      {"shortest float", [](Sample& s) { s.f = 0.1f; }, R"("f":0.1,)"},
      {"third", [](Sample& s) { s.f = 1.0f / 3.0f; }, R"("f":0.33333334,)"},
      {"whole float", [](Sample& s) { s.f = 16777216.0f; }, R"("f":16777216.0,)"},
      {"negative zero", [](Sample& s) { s.f = -0.0f; }, R"("f":-0.0,)"},
      {"tiny float", [](Sample& s) { s.f = 1e-7f; }, R"("f":1e-07,)"},
      {"smallest subnormal", [](Sample& s) { s.f = std::numeric_limits<float>::denorm_min(); }, R"("f":1e-45,)"},
      {"largest float", [](Sample& s) { s.f = std::numeric_limits<float>::max(); }, R"("f":3.4028235e+38,)"},
      {"lowest float", [](Sample& s) { s.f = std::numeric_limits<float>::lowest(); }, R"("f":-3.4028235e+38,)"},
      {"1e14 in decimals", [](Sample& s) { s.f = 1e14f; }, R"("f":100000000000000.0,)"},
      {"1e15 as exponent", [](Sample& s) { s.f = 1e15f; }, R"("f":1e+15,)"},
      {"small decimals", [](Sample& s) { s.f = -0.0001f; }, R"("f":-0.0001,)"},
      {"quotes and backslash", [](Sample& s) { s.s = R"(say "hi" \ bye /)"; }, R"("s":"say \"hi\" \\ bye /",)"},
      {"short escapes", [](Sample& s) { s.s = "\b\f\n\r\t"; }, R"("s":"\b\f\n\r\t",)"},
      {"other control characters", [](Sample& s) { s.s = std::string("\x01\x1f\x7f", 3) + std::string(1, '\0'); },
       "\"s\":\"\\u0001\\u001f\x7f\\u0000\","},
      {"UTF-8 kept as is", [](Sample& s) { s.s = "naïve ☃ 𝄞"; }, R"("s":"naïve ☃ 𝄞",)"},
      {"nested lists", [](Sample& s) { s.nested = {{}, {1.5f, -2.0f}, {0.25f}}; },
       R"("nested":[[],[1.5,-2.0],[0.25]]})"},
  };
  for (const Case& c : cases) {
    Sample sample;
    c.set(sample);
    const std::string text = ToJson(sample);
    EXPECT_NE(text.find(c.text), std::string::npos) << c.what << ": " << text;
    // The fragment alone would miss a difference elsewhere in the line; the tree's dump covers the
    // whole text.
    EXPECT_EQ(text, AsTree(sample)) << c.what;
    Sample back;
    RecordResult read = FromJsonOverwrite(text, back);
    ASSERT_TRUE(read) << c.what << ": " << read.error;
    EXPECT_EQ(ToJson(back), text) << c.what << ": reads back to the same text";
  }
}

// Text JSON can't carry is refused with the field's full path, as the tree dump refused it.
TEST(RecordWriterTest, UnwritableValuesNameTheirField) {
  struct Case {
    const char* what;
    std::function<void(Sample&)> set;
    const char* message;
  };
  // Offsets and indexes count from zero: after the two good bytes of ok the bad one is at 2, and
  // nested[1][1] is the second number of the second list. The byte sequences from "cut short"
  // onward break UTF-8 in different ways, such as a character coded longer than needed or a value
  // in the surrogate range.
  const Case cases[] = {
      {"NaN", [](Sample& s) { s.f = std::nanf(""); }, "field 'f' holds a number JSON can't express"},
      {"infinity in a nested list",
       [](Sample& s) { s.nested = {{1}, {2, -std::numeric_limits<float>::infinity()}}; },
       "field 'nested[1][1]' holds a number JSON can't express"},
      {"stray byte", [](Sample& s) { s.s = "ok\xff"; }, "field 's' is not valid UTF-8 (bad byte at offset 2)"},
      {"cut short", [](Sample& s) { s.s = "\xc3"; }, "not valid UTF-8"},
      {"overlong", [](Sample& s) { s.s = "\xc0\xaf"; }, "not valid UTF-8"},
      {"overlong three bytes", [](Sample& s) { s.s = "\xe0\x80\xaf"; }, "not valid UTF-8"},
      {"surrogate", [](Sample& s) { s.s = "\xed\xa0\x80"; }, "not valid UTF-8"},
      {"past U+10FFFF", [](Sample& s) { s.s = "\xf4\x90\x80\x80"; }, "not valid UTF-8"},
      {"lone continuation", [](Sample& s) { s.s = "a\x80"; }, "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    Sample sample;
    c.set(sample);
    // A try block instead of EXPECT_THROW because the message is checked as well; the failure line
    // is reached if nothing was thrown.
    try {
      (void)ToJson(sample);
      ADD_FAILURE() << c.what << " was written";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    // The tree dump refused the same text (FieldsToJson refuses the non-finite floats itself).
    EXPECT_ANY_THROW((void)AsTree(sample)) << c.what;
  }
}

class RecordIntoBufferTest : public testing::WorldTest {};

TEST_F(RecordIntoBufferTest, ReplacesTheBufferWithTheFilteredRecord) {
  auto* e = Create("a").AddComponent<fixtures::Everything>();
  // Longer than the record that replaces it, so old text left before or after the record would
  // fail the exact comparison.
  std::string out = "left over from an earlier, longer record";
  ToJson(*e, kProgress, out);
  EXPECT_EQ(out, R"({"timestamp":1700000000123})");
  // Flags joined with | must all be present on a field: timestamp has kProgress but not kDesigner,
  // so it drops out.
  ToJson(*e, kProgress | kDesigner, out);
  EXPECT_EQ(out, "{}") << "no field carries both flags";
}

}  // namespace
}  // namespace engine
