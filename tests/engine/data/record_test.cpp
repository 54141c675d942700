/*
 * Checks how registered fields become one line of JSON text and how such text is laid back over an
 * object that already exists. Most tests make a component in a test world, write it with ToJson,
 * read text in with FromJsonOverwrite, then compare fields or write the object again. Reading is a
 * partial overwrite: what the text does not name keeps its value, and refused text must change
 * nothing. Failed reads come back as a RecordResult with an error text, while failed writes throw
 * DataError. Several expected values rest on the defaults of the fixture types.
 */
#include "engine/data/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/data/fixtures.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using fixtures::Everything;
using fixtures::Fridge;
using fixtures::Pickaxe;

class RecordTest : public testing::WorldTest {};

// The exact text of an untouched Everything; the adjacent raw strings join into one line. It also
// documents the defaults other tests start from, such as v3 at (1.5, -2, 3), amounts [10,20] and a
// single element in inners, so a changed fixture default or field order has to be followed here.
constexpr const char* kEverythingLine =
    R"({"flag":true,"count":-3,"timestamp":1700000000123,"speed":0.1,"label":"ice \"cube\"","resource":1,)"
    R"("tiny":200,"v2":{"x":1.0,"y":2.0},"v3":{"x":1.5,"y":-2.0,"z":3.0},"v4":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},)"
    R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"tint":{"r":0.5,"g":0.25,"b":1.0,"a":1.0},)"
    R"("box":{"center":{"x":0.0,"y":1.0,"z":0.0},"extents":{"x":2.0,"y":2.0,"z":2.0}},"amounts":[10,20],)"
    R"("weights":[1.0,2.0,3.0],"inner":{"structFloat":15.0,"values":[1,2]},"inners":[{"structFloat":15.0,"values":[1,2]}]})";

TEST_F(RecordTest, EveryFieldKindInDeclarationOrderOnOneLineWithoutReferences) {
  auto* e = Create("a").AddComponent<Everything>();
  // The reference is set so that its absence from the line shows that references are skipped, not
  // just that an empty one is.
  e->target = &e->gameObject();
  EXPECT_EQ(ToJson(*e), kEverythingLine);
}

TEST_F(RecordTest, OneProgressFieldGivesExactlyThatMember) {
  auto* p = Create("Pickaxe").AddComponent<Pickaxe>();
  p->SetLevel(3);
  EXPECT_EQ(ToJson(*p), R"({"level":3})");
  EXPECT_EQ(ToJson(static_cast<Component&>(*p)), R"({"level":3})") << "the dynamic type decides";
}

TEST_F(RecordTest, BaseClassFieldsComeFirst) {
  auto* f = Create("Fridge").AddComponent<Fridge>();
  f->resourcesAdded = 40;
  f->complete = true;
  f->resourceStoredInFridge = 7;
  // 100 is the untouched default of resourceCost; the other three values were set above.
  EXPECT_EQ(ToJson(*f), R"({"resourceCost":100,"resourcesAdded":40,"complete":true,"resourceStoredInFridge":7})");
  auto* g = Create("Fridge 2").AddComponent<Fridge>();
  // The second fridge is fresh, so 40, true and 7 can only have come from the text.
  ASSERT_TRUE(FromJsonOverwrite(ToJson(*f), *g));
  EXPECT_EQ(g->resourcesAdded, 40);
  EXPECT_TRUE(g->complete);
  EXPECT_EQ(g->resourceStoredInFridge, 7);
}

TEST_F(RecordTest, AFlagFilterWritesAndReadsOnlyThoseFields) {
  auto* f = Create("Fridge").AddComponent<Fridge>();
  f->resourcesAdded = 40;
  f->resourceStoredInFridge = 7;
  // Without a filter the same object would also write resourceCost, as in the test above; complete
  // appears although it was never set, because the filter goes by field and not by value.
  EXPECT_EQ(ToJson(*f, kProgress), R"({"resourcesAdded":40,"complete":false,"resourceStoredInFridge":7})");

  // A designer setting in the text is ignored like an unknown member; progress fields are read.
  ASSERT_TRUE(FromJsonOverwrite(R"({"resourceCost":5,"complete":true,"nope":1})", *f, kProgress));
  EXPECT_EQ(f->resourceCost, 100);
  EXPECT_TRUE(f->complete);
  // Refusals are the unfiltered ones, and a wrong type in a filtered-out member doesn't matter.
  RecordResult bad = FromJsonOverwrite(R"({"resourcesAdded":"x"})", *f, kProgress);
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.error, "member 'resourcesAdded': expected a 32-bit integer, got a string");
  EXPECT_FALSE(FromJsonOverwrite("{oops", *f, kProgress));
  EXPECT_FALSE(FromJsonOverwrite("[]", *f, kProgress));
  EXPECT_TRUE(FromJsonOverwrite(R"({"resourceCost":"x"})", *f, kProgress));
  EXPECT_EQ(f->resourcesAdded, 40);
}

// A stored record nested far deeper than any stack: read (the deep member is unknown) or refused (it
// stands where a number belongs), never a crash, with or without the progress filter.
TEST_F(RecordTest, ARecordNestedAnyDepthIsReadOrRefusedWithoutRecursing) {
  constexpr size_t kDepth = 1'000'000;
  // Two million characters of properly closed arrays, so the text is valid JSON and only its depth
  // is unusual.
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  auto* f = Create("Fridge").AddComponent<Fridge>();
  // 0 means no filter, so both ways of reading meet the same text.
  for (unsigned flags : {0u, unsigned(kProgress)}) {
    SCOPED_TRACE(flags);
    // The reader has to get past the whole unknown member and still accept the record, with the 7
    // before it stored.
    ASSERT_TRUE(FromJsonOverwrite(R"({"resourcesAdded":7,"deep":)" + deep + "}", *f, flags));
    EXPECT_EQ(f->resourcesAdded, 7);
    RecordResult bad = FromJsonOverwrite(R"({"resourcesAdded":)" + deep + "}", *f, flags);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error, "member 'resourcesAdded': expected a 32-bit integer, got an array");
    EXPECT_EQ(f->resourcesAdded, 7);
  }
}

TEST_F(RecordTest, RoundTripRestoresEveryValueField) {
  auto* a = Create("a").AddComponent<Everything>();
  a->flag = false;
  // The ends of the integer ranges. The 64-bit maximum has more digits than a double can hold, so
  // a detour through floating point would change it.
  a->count = std::numeric_limits<int32_t>::min();
  a->timestamp = std::numeric_limits<int64_t>::max();
  // One third has no exact decimal form, so enough digits must be written to get the same float
  // back.
  a->speed = 1.0f / 3.0f;
  a->label = "naïve ☃";
  a->resource = fixtures::Resource::ICEBLOCK;
  a->tiny = fixtures::Tiny::A;
  // A very small value, one just under the largest float, and negative zero, which compares equal
  // to zero and could only be told apart in the written text.
  a->v3 = {1e-7f, 3.4e38f, -0.0f};
  a->rotation = AngleAxis(33, vec::up);
  a->box = {{1, 2, 3}, {0.5f, 0.5f, 0.5f}};
  // The target starts with two amounts, so an empty list has to clear them, while the two inners
  // below must grow its list of one.
  a->amounts = {};
  a->weights = {7, 8, 9};
  a->inner.values = {5, 6, 7};
  a->inners = {fixtures::Inner{}, fixtures::Inner{}};
  a->inners[1].structFloat = -1;
  std::string line = ToJson(*a);
  auto* b = Create("b").AddComponent<Everything>();
  RecordResult r = FromJsonOverwrite(line, *b);
  ASSERT_TRUE(r) << r.error;
  // Comparing the two texts covers every written field at once. The direct comparisons after it
  // catch a loss in the writer, which would give the same text twice.
  EXPECT_EQ(ToJson(*b), line);
  EXPECT_EQ(b->speed, a->speed) << "floats read back bit for bit";
  EXPECT_EQ(b->timestamp, a->timestamp);
  EXPECT_EQ(b->label, a->label);
}

TEST_F(RecordTest, OverwritesOnlyNamedMembersInAnyOrderAndIgnoresUnknownOnes) {
  auto* e = Create("a").AddComponent<Everything>();
  // The text mixes known members out of order, an unknown object, and strings for the two
  // references; none of these is a reason to refuse it.
  RecordResult r = FromJsonOverwrite(
      R"({"speed":2.5,"future":{"x":1},"count":7,"target":"somewhere","v3":{"y":9},"spawn":"Pickup"})", *e);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(e->count, 7);
  EXPECT_EQ(e->speed, 2.5f);
  EXPECT_EQ(e->v3, Vector3(1.5f, 9, 3)) << "a vector takes the members it is given";
  EXPECT_FALSE(e->target) << "references are never read from records";
  EXPECT_FALSE(e->spawn);
  EXPECT_EQ(e->label, "ice \"cube\"");
  EXPECT_TRUE(FromJsonOverwrite("{}", *e));
  EXPECT_EQ(e->count, 7);
  // 1e3 and -4.0 have no fractional part, so integer fields take them; 1.5 is refused in the table
  // of bad texts.
  ASSERT_TRUE(FromJsonOverwrite(R"({"count":1e3,"timestamp":-4.0})", *e)) << "whole numbers in any notation";
  EXPECT_EQ(e->count, 1000);
  EXPECT_EQ(e->timestamp, -4);
}

TEST_F(RecordTest, ListsTakeTheTextsLengthAndKeepWhatTheTextDoesNotName) {
  GameObject& g = Create("a");
  auto* e = g.AddComponent<Everything>();
  e->inners[0].link = &g;
  e->inners[0].values = {4, 4, 4};
  // inners holds one element here: the first entry is laid over it and the second is appended.
  // weights has a fixed size of three, so [9] turns {1,2,3} into {9,2,3} instead of shortening it.
  ASSERT_TRUE(FromJsonOverwrite(R"({"inners":[{"structFloat":2},{"structFloat":3}],"weights":[9]})", *e));
  ASSERT_EQ(e->inners.size(), 2u);
  EXPECT_EQ(e->inners[0].structFloat, 2);
  EXPECT_EQ(e->inners[0].link.get(), &g) << "wiring inside an existing element survives a load";
  EXPECT_EQ(e->inners[0].values, (std::vector<int32_t>{4, 4, 4}));
  EXPECT_EQ(e->inners[1].values, (std::vector<int32_t>{1, 2})) << "a new element starts from its defaults";
  EXPECT_EQ(e->weights, (std::array<float, 3>{9, 2, 3})) << "a shorter array overwrites its first elements";
  ASSERT_TRUE(FromJsonOverwrite(R"({"amounts":[]})", *e));
  EXPECT_TRUE(e->amounts.empty());
}

TEST_F(RecordTest, RefusedTextNamesTheMemberAndChangesNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each error is a fragment looked for inside the real message, so some stop early. Many numbers
  // sit just past a limit: 4294967296 is 2^32 and would become 0 if cut to 32 bits, -2147483649 is
  // one below the 32-bit minimum, 9223372036854775808 one above the 64-bit maximum, and
  // 3.4028236e38 barely exceeds the largest float. In the texts with a good member before the bad
  // one, the good one must not be stored either.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"count\":1", "not JSON"},
      {"{\"count\":1}}", "not JSON"},
      {"[1,2]", "expected an object, got an array"},
      {"null", "expected an object, got null"},
      {R"({"count":1,"speed":"fast"})", "member 'speed': expected a number, got a string"},
      {R"({"count":"7"})", "member 'count': expected a 32-bit integer, got a string"},
      {R"({"count":4294967296})", "member 'count': 4294967296 is out of range for a 32-bit integer"},
      {R"({"count":-2147483649})", "member 'count': -2147483649 is out of range"},
      {R"({"count":1.5})", "member 'count': expected a 32-bit integer, got a fractional number"},
      {R"({"timestamp":9223372036854775808})", "member 'timestamp': 9223372036854775808 is out of range"},
      {R"({"timestamp":1e30})", "member 'timestamp': 1e+30 is out of range"},
      {R"({"speed":1e39})", "member 'speed': 1e+39 is out of range for a float"},
      {R"({"speed":-3.4028236e38})", "member 'speed': -3.4028236e+38 is out of range for a float"},
      {R"({"tiny":256})", "member 'tiny': 256 is out of range"},
      {R"({"tiny":-1})", "member 'tiny': -1 is out of range"},
      {R"({"resource":2147483648})", "member 'resource': 2147483648 is out of range"},
      {R"({"flag":1})", "member 'flag': expected a boolean, got an integer"},
      {R"({"label":null})", "member 'label': expected a string, got null"},
      {R"({"v3":[1,2,3]})", "member 'v3': expected a 3D vector, got an array"},
      {R"({"v3":{"x":0,"z":"a"}})", "member 'v3.z': expected a number, got a string"},
      {R"({"box":{"extents":{"y":true}}})", "member 'box.extents.y': expected a number"},
      {R"({"amounts":[1,"b"]})", "member 'amounts[1]': expected a 32-bit integer, got a string"},
      {R"({"amounts":{"0":1}})", "member 'amounts': expected a list of 32-bit integer, got an object"},
      {R"({"weights":[1,2,3,4]})", "member 'weights': expected at most 3 elements, got 4"},
      {R"({"inner":{"values":[1,null]}})", "member 'inner.values[1]': expected a 32-bit integer, got null"},
      {R"({"inners":[{},{"structFloat":true}]})", "member 'inners[1].structFloat': expected a number"},
  };
  auto* e = Create("a").AddComponent<Everything>();
  const std::string before = ToJson(*e);
  for (const Case& c : cases) {
    RecordResult r = FromJsonOverwrite(c.text, *e);
    EXPECT_FALSE(r) << c.text;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " gave: " << r.error;
    // All cases share one object, so it is compared after each of them to pin a stray write on the
    // text that caused it.
    EXPECT_EQ(ToJson(*e), before) << c.text << " changed a field";
  }
  // The last text lists two inners where the object has one; being refused, it must not have grown
  // the list. The link inside an element would not show in the text.
  EXPECT_EQ(e->inners.size(), 1u);
}

TEST_F(RecordTest, PlainRecordsHaveRecordsToo) {
  fixtures::Inner in;
  in.values = {3};
  EXPECT_EQ(ToJson(in), R"({"structFloat":15.0,"values":[3]})");
  ASSERT_TRUE(FromJsonOverwrite(R"({"structFloat":1})", in));
  EXPECT_EQ(in.structFloat, 1);
}

TEST_F(RecordTest, ValuesJsonCantHoldAndUnregisteredTypesAreRaisedNotWritten) {
  auto* e = Create("a").AddComponent<Everything>();
  e->speed = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(ToJson(*e), DataError);
  // Back to a valid number, so that the next throw can only come from the label.
  e->speed = 1;
  // These bytes can never occur in UTF-8, which JSON text has to be.
  e->label = "\xff\xfe";
  EXPECT_THROW(ToJson(*e), DataError);
  struct Unregistered : MonoBehaviour {};
  auto* u = Create("b").AddComponent<Unregistered>();
  EXPECT_THROW(ToJson(*u), DataError);
  // Writing an unregistered type throws, but reading into one reports failure in the result, even
  // for an empty object.
  EXPECT_FALSE(FromJsonOverwrite("{}", *u));
}

}  // namespace
}  // namespace engine
