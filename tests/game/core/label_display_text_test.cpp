/*
 * Tests the binders that copy a text from a source object into a label every frame, for both
 * UILabel and TextMeshLabel. A binder finds a display text interface on its textSource, picks a
 * text by textIndex where it has one, and writes it to the label on its own object. Failures show
 * up as logged errors and leave the label's text alone. Most tests set the fields right after
 * AddComponent, Step a frame and then read the label and the log.
 */
#include "game/core/label_display_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_label.h"
#include "game/core/mediator.h"
#include "game/core/tm_label_display_text.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::LogLevel;

// Offers every kind of text; texts name the member and carry `tag`, so a replaced source shows.
class AllTexts : public engine::MonoBehaviour,
                 public IHasDisplayText,
                 public IHasDisplayText3,
                 public IHasDisplayTextN {
 public:
  std::string tag = "a";
  std::string DisplayText() const override { return "one " + tag; }
  std::string DisplayText1() const override { return "first " + tag; }
  std::string DisplayText2() const override { return "second " + tag; }
  std::string DisplayText3() const override { return "third " + tag; }
  std::string GetDisplayText(int32_t index) const override {
    // Thrown on purpose by index 5: the N binders do no upper range check of their own, so this
    // error has to reach the log.
    if (index > 4) throw std::out_of_range("no text " + std::to_string(index));
    return "n" + std::to_string(index) + " " + tag;
  }
};
// IHasDisplayText2 alone (AllTexts can't offer it beside IHasDisplayText3: the members share names).
class TwoTexts : public engine::MonoBehaviour, public IHasDisplayText2 {
 public:
  std::string DisplayText1() const override { return "first of two"; }
  std::string DisplayText2() const override { return "second of two"; }
};

class LabelBinderTest : public engine::testing::WorldTest {
 public:  // the cases below take the helpers' addresses
  GameObject* sources = nullptr;
  void SetUp() override {
    sources = &Create("sources");
    sources->AddComponent<AllTexts>();
    sources->AddComponent<TwoTexts>();
  }

  // A binder of type B on a new object, bound to `source`, run for one frame; returns its label's text.
  template <class B, class Label>
  std::string Shown(int32_t index, GameObject* source) {
    GameObject& g = Create("label");
    auto* binder = g.AddComponent<B>();
    // The plain binders have no textIndex field. The check is made at compile time, so one helper
    // serves both kinds and the index is ignored where there is no field.
    if constexpr (requires { binder->textIndex; }) binder->textIndex = index;
    binder->textSource = source;
    Step();
    // No label was added by hand: adding the binder brings the matching one along.
    std::string text = g.GetComponent<Label>()->text();
    // Removed at once, so that a failing binder can't log again while a later case is being
    // counted.
    engine::Object::DestroyImmediate(&g);
    return text;
  }
  template <class B>
  std::string ShownOnWidget(int32_t index) {
    return Shown<B, engine::UILabel>(index, sources);
  }
  template <class B>
  std::string ShownOnTextMesh(int32_t index) {
    return Shown<B, engine::TextMeshLabel>(index, sources);
  }
};

TEST_F(LabelBinderTest, EachBinderCopiesTheTextItsIndexPicks) {
  struct Case {
    // Pointers to the helper instances let one table run different binder types, each on a widget
    // and on a text mesh.
    std::string (LabelBinderTest::*widget)(int32_t);
    std::string (LabelBinderTest::*textMesh)(int32_t);
    int32_t index;
    const char* expected;
  };
  const Case cases[] = {
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText>, 0,
       "one a"},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText2>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText2>, 0,
       "first of two"},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText2>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText2>, 1,
       "second of two"},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText3>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText3>, 0,
       "first a"},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText3>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText3>, 1,
       "second a"},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText3>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText3>, 2,
       "third a"},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayTextN>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayTextN>, 0,
       "n0 a"},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayTextN>, &LabelBinderTest::ShownOnTextMesh<TMLabelDisplayTextN>, 4,
       "n4 a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Indices start at 0 while the members are numbered from 1, so index 2 of a three-text binder
    // shows DisplayText3.
    EXPECT_EQ((this->*c.widget)(c.index), c.expected);
    EXPECT_EQ((this->*c.textMesh)(c.index), c.expected);
  }
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(LabelBinderTest, AnIndexOutsideTheRangeFailsAtEachCopyAndLeavesTheLabel) {
  struct Case {
    std::string (LabelBinderTest::*shown)(int32_t);
    int32_t index;
  };
  const Case cases[] = {
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText2>, 2},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText2>, -1},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText3>, 3},
      {&LabelBinderTest::ShownOnWidget<LabelDisplayText3>, -1},
      {&LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText2>, 2},
      {&LabelBinderTest::ShownOnTextMesh<TMLabelDisplayText3>, 3},
      // The N binders pass the index on: the source's own error comes through.
      {&LabelBinderTest::ShownOnWidget<LabelDisplayTextN>, 5},
      {&LabelBinderTest::ShownOnTextMesh<TMLabelDisplayTextN>, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Cleared for each case, so the count of 1 covers only the single frame that Shown runs.
    log().Clear();
    EXPECT_EQ((this->*c.shown)(c.index), "");
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
  }

  GameObject& g = Create("Gold");
  // The label is added before the binder and given a text, so that a failed copy can be told from
  // one that blanks it.
  g.AddComponent<engine::UILabel>()->SetText("kept");
  auto* binder = g.AddComponent<LabelDisplayText3>();
  binder->textSource = sources;
  binder->textIndex = 3;
  log().Clear();
  Step(3);
  // One error for each of the three frames: the index is checked at every copy and not just at the
  // start.
  EXPECT_EQ(log().Count(LogLevel::Error), 3);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "textIndex 3 of the label binder on 'Gold' is outside 0 to 2"));
  EXPECT_EQ(g.GetComponent<engine::UILabel>()->text(), "kept");
}

TEST_F(LabelBinderTest, AMissingSourceFailsTheStartNamingTheObjectThenCopiesNothing) {
  GameObject& noInterface = Create("plain");
  // The cast gives both entries the same pointer type, which the braced list needs. The second
  // source exists but offers no text.
  for (GameObject* source : {static_cast<GameObject*>(nullptr), &noInterface}) {
    GameObject& g = Create("Score");
    g.AddComponent<engine::TextMeshLabel>()->SetText("kept");
    g.AddComponent<TMLabelDisplayText3>()->textSource = source;
    log().Clear();
    Step(2);
    // Two frames and still one error: the start fails once, and later frames copy nothing and stay
    // quiet.
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "No text source in Score"));
    EXPECT_EQ(g.GetComponent<engine::TextMeshLabel>()->text(), "kept");
    engine::Object::DestroyImmediate(&g);
  }
}

TEST_F(LabelBinderTest, FollowsAReplacedSourceAtOnceAndStopsWhileInactive) {
  GameObject& g = Create("label");
  auto* binder = g.AddComponent<LabelDisplayText>();
  binder->textSource = sources;
  Step();
  auto* label = g.GetComponent<engine::UILabel>();
  EXPECT_EQ(label->text(), "one a");

  // Only the component goes; the object in textSource stays. Losing the text after a good start is
  // no error, as the final count shows.
  engine::Object::DestroyImmediate(sources->GetComponent<AllTexts>());
  Step();
  EXPECT_EQ(label->text(), "one a");  // no source: the label keeps its text
  sources->AddComponent<AllTexts>()->tag = "b";
  Step();
  // The binder picks up the new component on the same object without being set up again.
  EXPECT_EQ(label->text(), "one b");

  g.SetActive(false);
  sources->GetComponent<AllTexts>()->tag = "c";
  Step();
  // While its object is inactive the binder copies nothing, so the change to c shows only after
  // reactivation and one more frame.
  EXPECT_EQ(label->text(), "one b");
  g.SetActive(true);
  Step();
  EXPECT_EQ(label->text(), "one c");
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// Adds ice from Update on the frame it is told to, as a pickup or a building would.
class IceAdder : public engine::MonoBehaviour {
 public:
  engine::Ref<RucksackController> rucksack;
  int32_t amount = 0;
  void Update() override {
    if (amount > 0 && rucksack) rucksack->AddResource(Resource(ResourceType::ICEBLOCK, amount));
    // Reset so that the amount is added in one frame only, however many follow.
    amount = 0;
  }
};

TEST_F(LabelBinderTest, ShowsTheRucksacksIceInTheFrameItChanges) {
  // The pickup message posted later needs a mediator in the scene to carry it to the rucksack.
  Create("Mediator").AddComponent<Helpers::Mediator>();
  GameObject& rucksackObject = Create("Rucksack");
  auto* rucksack = rucksackObject.AddComponent<RucksackController>();
  auto* adder = Create("adder").AddComponent<IceAdder>();
  adder->rucksack = rucksack;
  GameObject& g = Create("IceLabel");
  auto* binder = g.AddComponent<LabelDisplayText3>();
  binder->textSource = &rucksackObject;
  binder->textIndex = 0;
  Step();
  auto* label = g.GetComponent<engine::UILabel>();
  EXPECT_EQ(label->text(), "0");

  adder->amount = 10;
  Step();
  // The ice is added in Update during this very frame, so the binder must read the text after that
  // for 10 to show already.
  EXPECT_EQ(label->text(), "10");
  // The second way to gain ice, by message instead of a direct call: 10 and 5 make 15.
  Helpers::Mediator::PostInScene(GameMessages::ResourcePickedUp(ResourceType::ICEBLOCK, 5));
  Step();
  EXPECT_EQ(label->text(), "15");
  binder->textIndex = 1;  // gold
  Step();
  EXPECT_EQ(label->text(), "0");
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace

namespace {

TEST(LabelBinderRegistration, ScenesCanAddEveryBinderAndSetItsFields) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
  };
  // A binder for a single text exposes only its source. The order in these lists matters, because
  // whole vectors are compared.
  const std::vector<std::string> single{"textSource"};
  const std::vector<std::string> indexed{"textSource", "textIndex"};
  for (const Case& c : {Case{"LabelDisplayText", single}, Case{"LabelDisplayText2", indexed},
                        Case{"LabelDisplayText3", indexed}, Case{"LabelDisplayTextN", indexed},
                        Case{"TMLabelDisplayText", single}, Case{"TMLabelDisplayText2", indexed},
                        Case{"TMLabelDisplayText3", indexed}, Case{"TMLabelDisplayTextN", indexed}}) {
    SCOPED_TRACE(c.name);
    const engine::ReflectedClass* type = engine::Reflection::Find(c.name);
    ASSERT_NE(type, nullptr);
    // An entry without a create function could be looked up by name but not placed in a scene.
    EXPECT_TRUE(type->create != nullptr);
    EXPECT_EQ(type->FieldNames(engine::kDesigner), c.fields);
  }
}

}  // namespace

}  // namespace frostpick
