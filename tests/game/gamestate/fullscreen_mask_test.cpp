/*
 * Checks two fullscreen masks, one fading a CanvasGroup and the other a UIPanel, against the same
 * expectations. Typed tests run every shared rule once for each mask type, and AlphaOf hides which
 * surface holds the opacity. Fades are started either by direct calls or by a message posted on
 * the Mediator, then advanced with fixed frame lengths so that the eased value can be worked out
 * exactly. The remaining tests cover one message reaching several masks, finding a mask by object
 * name, and loading the default duration from JSON.
 */
#include "game/gamestate/fullscreen_mask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/record.h"
#include "engine/data/reflection.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_panel.h"
#include "game/core/mediator.h"
#include "game/gamestate/message_fade_mask_to.h"
#include "game/gamestate/ngui_fullscreen_mask.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::LogLevel;
using engine::Tweens;
using GUI::FullscreenMask;
using GUI::Message_FadeMaskTo;
using GUI::NGUIFullscreenMask;
using Helpers::Mediator;

// Out-quad, the tween engine's default ease.
float OutQuad(float u) { return u * (2 - u); }

// Only declared here: the two specialisations below are the only definitions, so a third mask type
// would fail to link until it gets its own.
template <class Mask>
float AlphaOf(const Mask& mask);
template <>
float AlphaOf(const FullscreenMask& mask) {
  return mask.template GetComponent<engine::CanvasGroup>()->alpha();
}
template <>
float AlphaOf(const NGUIFullscreenMask& mask) {
  return mask.template GetComponent<engine::UIPanel>()->alpha();
}

// The mediator is created in SetUp because masks look for it as they are added. One added earlier
// would log an error and miss the messages.
template <class Mask>
class MaskTest : public engine::testing::WorldTest {
 protected:
  // Not owned: the pointer is of no use once a test destroys the mediator's object.
  Mediator* bus = nullptr;
  void SetUp() override { bus = this->Create("Mediator").template AddComponent<Mediator>(); }
  // A mask at opacity 0, on an object without its surface (the mask adds it).
  Mask* NewMask(const std::string& name = "mask") {
    Mask* mask = this->Create(name).template AddComponent<Mask>();
    // A direct fade of zero duration lands on its target in the next Step, unlike a message of
    // zero duration, which takes the default.
    mask->FadeTo(0, 0);
    this->Step();
    return mask;
  }
};

using MaskTypes = ::testing::Types<FullscreenMask, NGUIFullscreenMask>;
TYPED_TEST_SUITE(MaskTest, MaskTypes);

// The this-> and template keywords are needed in typed tests because the fixture depends on
// TypeParam.
TYPED_TEST(MaskTest, FadesTheSurfaceItAddsWithDefaultEaseAndDurations) {
  TypeParam* mask = this->NewMask();
  EXPECT_EQ(AlphaOf(*mask), 0.0f);
  EXPECT_EQ(this->bus->template SubscriberCount<Message_FadeMaskTo>(), 1u);

  mask->FadeIn();  // default 0.5 s
  this->Step(1, 0.25);
  // 0.25 s of 0.5 s is u = 0.5, and 0.5 * 1.5 gives an opacity of 0.75.
  EXPECT_FLOAT_EQ(AlphaOf(*mask), OutQuad(0.5f));
  this->Step(1, 0.25);
  EXPECT_FLOAT_EQ(AlphaOf(*mask), 1.0f);

  mask->defaultDuration = 1.0f;
  mask->FadeOut();
  this->Step(1, 0.25);
  // A quarter of the new 1 s duration eases to 0.4375, so fading out from 1 leaves 0.5625.
  EXPECT_FLOAT_EQ(AlphaOf(*mask), 1 - OutQuad(0.25f));
  this->Step(3, 0.25);
  EXPECT_FLOAT_EQ(AlphaOf(*mask), 0.0f);

  mask->FadeTo(0.5f, 0.5f);
  this->Step(2, 0.25);
  EXPECT_FLOAT_EQ(AlphaOf(*mask), 0.5f);
  // Finished fades must leave the tween list instead of piling up.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TYPED_TEST(MaskTest, AMessageWithoutDurationFadesOverTheDefaultNeverInstantly) {
  struct Case {
    float duration;
    float expectedSeconds;
  };
  for (const Case c : {Case{0.0f, 0.5f}, Case{-1.0f, 0.5f}, Case{1.0f, 1.0f}}) {
    SCOPED_TRACE(c.duration);
    TypeParam* mask = this->NewMask();
    this->bus->Post(Message_FadeMaskTo(1.0f, c.duration));
    // Half of 0.5 s is 2 frames and half of 1 s is 4. An eighth of a second is exact in binary, so
    // no rounding error builds up.
    const int halfway = static_cast<int>(c.expectedSeconds / 2 / 0.125f);  // frames of 1/8 s
    this->Step(halfway, 0.125);
    EXPECT_FLOAT_EQ(AlphaOf(*mask), OutQuad(0.5f));
    this->Step(halfway, 0.125);
    EXPECT_FLOAT_EQ(AlphaOf(*mask), 1.0f);
    // Removed at once, so that the next case's message reaches only its own mask.
    engine::Object::DestroyImmediate(&mask->gameObject());
  }
}

TYPED_TEST(MaskTest, ALaterFadeStartsWhereTheEarlierStandsAndBothRun) {
  TypeParam* mask = this->NewMask();
  mask->FadeTo(1.0f, 1.0f);
  this->Step(2, 0.25);
  // Starting a fade does not cancel the one under way, so both write the same opacity and the
  // later one has the last word in each frame.
  mask->FadeTo(0.0f, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  // In the next frame the earlier fade reaches OutQuad(0.75) first, and the later one starts there.
  const float from = OutQuad(0.75f);
  this->Step(1, 0.25);
  // The starting value is 0.75 * 1.25 = 0.9375, and a quarter of the way down it becomes 0.9375 *
  // 0.5625, about 0.527.
  EXPECT_FLOAT_EQ(AlphaOf(*mask), from * (1 - OutQuad(0.25f)));
  this->Step(1, 0.25);  // the earlier one ends (at 1) but the later one writes after it
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_FLOAT_EQ(AlphaOf(*mask), from * (1 - OutQuad(0.5f)));
  this->Step(2, 0.25);
  EXPECT_FLOAT_EQ(AlphaOf(*mask), 0.0f);
}

TYPED_TEST(MaskTest, WithoutABusTheMaskStillFadesWhenDrivenDirectly) {
  engine::Object::DestroyImmediate(&this->bus->gameObject());
  // Added without NewMask so that the log can be checked before any frame runs: the error is
  // raised while the component is being added.
  TypeParam* mask = this->Create("mask").template AddComponent<TypeParam>();
  EXPECT_TRUE(this->log().ContainsSubstring(LogLevel::Error, "Add Mediator object to scene"));
  mask->FadeTo(0.25f, 0.0f);
  this->Step();
  EXPECT_FLOAT_EQ(AlphaOf(*mask), 0.25f);
}

using FullscreenMaskTest = MaskTest<FullscreenMask>;

TEST_F(FullscreenMaskTest, OneMessageFadesEveryMaskOnTheBusAndSkipsDestroyedOnes) {
  FullscreenMask* canvas = NewMask("Mask");
  auto* widgets = Create("FullscreenMaskRoot").AddComponent<NGUIFullscreenMask>();
  widgets->FadeTo(0, 0);
  FullscreenMask* doomed = NewMask("doomed");
  engine::Object::Destroy(&doomed->gameObject());
  // Destroy is deferred, so this frame lets the object go before the message is posted.
  Step();

  Mediator::PostInScene(Message_FadeMaskTo(1.0f, 0.0f));
  Step(1, 0.25);
  // The message carries no duration, so both masks use their default of 0.5 s and stand halfway
  // after 0.25 s.
  EXPECT_FLOAT_EQ(AlphaOf(*canvas), OutQuad(0.5f));
  EXPECT_FLOAT_EQ(AlphaOf(*widgets), OutQuad(0.5f));
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(AlphaOf(*canvas), 1.0f);
  EXPECT_FLOAT_EQ(AlphaOf(*widgets), 1.0f);
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(FullscreenMaskTest, ApplyFindsTheActiveObjectByNameOrDoesNothing) {
  std::vector<std::string> reached;
  // Generic because the two Apply functions hand over different mask types.
  auto record = [&](auto& mask) { reached.push_back(mask.gameObject().name()); };

  // Nothing named so, or named so but without the mask, or inactive: nothing runs.
  FullscreenMask::Apply(record);
  NGUIFullscreenMask::Apply(record);
  // A plain object under the name FullscreenMask looks for by default. It also shadows the masked
  // "Mask" created later.
  Create("Mask");
  Create("FullscreenMaskRoot").AddComponent<FullscreenMask>();  // the other kind of mask
  engine::GameObject& hidden = Create("Hidden");
  hidden.AddComponent<NGUIFullscreenMask>();
  hidden.SetActive(false);
  FullscreenMask::Apply(record);
  NGUIFullscreenMask::Apply(record);
  // The object does carry the right component, but being inactive it is not found.
  NGUIFullscreenMask::Apply(record, "Hidden");
  EXPECT_TRUE(reached.empty());

  // Only the first active object of the name is asked: a second "Mask" with a mask is not reached.
  Create("Mask").AddComponent<FullscreenMask>();
  FullscreenMask::Apply(record);
  EXPECT_TRUE(reached.empty());
  Create("Widgets").AddComponent<NGUIFullscreenMask>();
  NGUIFullscreenMask::Apply(record, "Widgets");
  hidden.SetActive(true);
  NGUIFullscreenMask::Apply(record, "Hidden");
  EXPECT_EQ(reached, (std::vector<std::string>{"Widgets", "Hidden"}));
  // Find returns the plain object, the first of that name. With it gone the second "Mask" becomes
  // the one that is found.
  engine::Object::DestroyImmediate(engine::GameObject::Find("Mask"));
  FullscreenMask::Apply(record);
  EXPECT_EQ(reached.back(), "Mask");
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace

namespace {

TEST_F(FullscreenMaskTest, ScenesSetTheDefaultDurationByName) {
  FullscreenMask* canvas = NewMask("Mask");
  auto* widgets = Create("Root").AddComponent<NGUIFullscreenMask>();
  // The exact text also pins the serialised form: defaultDuration is the only field written.
  EXPECT_EQ(engine::ToJson(*canvas), R"({"defaultDuration":0.5})");
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"defaultDuration":2})", *widgets));
  EXPECT_EQ(widgets->defaultDuration, 2.0f);
  // Both types must be registered under these exact names to be found by name.
  for (const char* name : {"FullscreenMask", "NGUIFullscreenMask"}) EXPECT_NE(engine::Reflection::Find(name), nullptr);
}

}  // namespace

}  // namespace frostpick
