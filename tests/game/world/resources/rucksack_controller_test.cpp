/*
 * Checks how a rucksack controller keeps its ice and gold amounts through three ways in: direct
 * calls to add and withdraw, pickup messages posted through the mediator, and the saved key and
 * value lists. The fixture creates the mediator first, then the controller, and runs one step so
 * that the subscription stands before a test posts anything. Recorders on the controller's two
 * events collect what it announces, and the tests compare that with the amounts read back. Saving
 * and loading run by calling the serialization hooks by hand on the public lists, without a file.
 * The last test covers the resource value type alone.
 */
#include "game/world/resources/rucksack_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/errors.h"
#include "game/core/mediator.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::LogLevel;
using GameMessages::ResourcePickedUp;
using Helpers::Mediator;
using Update = std::pair<ResourceType, int32_t>;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class RucksackTest : public engine::testing::WorldTest {
 protected:
  RucksackController* rucksack = nullptr;
  // Holds the new total of each announced type, not the change. Rucksacks made by NewRucksack
  // share this list, so an entry doesn't say which one sent it.
  std::vector<Update> updates;
  int contentUpdates = 0;

  void SetUp() override {
    Create("Mediator").AddComponent<Mediator>();
    rucksack = NewRucksack("Rucksack");
  }
  RucksackController* NewRucksack(const char* name) {
    auto* r = Create(name).AddComponent<RucksackController>();
    Step();  // start: relay and bus subscription
    r->OnResourceAmountUpdate.Add([this](ResourceType t, int32_t a) { updates.emplace_back(t, a); });
    r->OnContentUpdate.Add([this] { ++contentUpdates; });
    return r;
  }
  // Fills the lists as a save would and runs the load hook at once. The events fire inside this
  // call, so a test can read the recorders right after it without a step.
  void Load(RucksackController& r, std::vector<ResourceType> keys, std::vector<int32_t> values) {
    r.resourceKeys = std::move(keys);
    r.resourceValues = std::move(values);
    r.OnAfterDeserialize();
  }
};

TEST_F(RucksackTest, FreshRucksackIsEmpty) {
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 0);
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::GOLD), 0);
  EXPECT_EQ(rucksack->DisplayText1(), "0");
  EXPECT_EQ(rucksack->DisplayText2(), "0");
  EXPECT_THROW((void)rucksack->DisplayText3(), Helpers::NotImplementedError);
  EXPECT_EQ(rucksack->SerializedStateId(), "Rucksack");
  EXPECT_TRUE(rucksack->cheatResources);
}

TEST_F(RucksackTest, AddingAndPickingUpFireOneUpdateEach) {
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 3));
  EXPECT_EQ(updates, (std::vector<Update>{{ResourceType::ICEBLOCK, 3}}));
  EXPECT_EQ(contentUpdates, 1);

  // Posting delivers before it returns: the checks below follow without a step in between.
  Mediator::PostInScene(ResourcePickedUp(ResourceType::ICEBLOCK, 10));
  Mediator::PostInScene(ResourcePickedUp(ResourceType::GOLD, 4));
  // The second ice entry is the total 3 + 10 = 13, while gold starts from nothing and announces 4.
  EXPECT_EQ(updates, (std::vector<Update>{{ResourceType::ICEBLOCK, 3}, {ResourceType::ICEBLOCK, 13}, {ResourceType::GOLD, 4}}));
  EXPECT_EQ(contentUpdates, 3);
  EXPECT_EQ(rucksack->DisplayText1(), "13");
  EXPECT_EQ(rucksack->DisplayText2(), "4");
}

TEST_F(RucksackTest, AmountsSaturateAtTheIntegerLimits) {
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, kMax - 1));
  // The plain sum would be kMax + 4, which an int32_t can't hold; the amount stops at kMax instead
  // of wrapping to a negative number.
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 5));
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), kMax);
  Mediator::PostInScene(ResourcePickedUp(ResourceType::ICEBLOCK, kMax));
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), kMax);
  EXPECT_EQ(updates.back(), (Update{ResourceType::ICEBLOCK, kMax}));

  // A pickup's amount is taken as it comes, a negative one too; it can't wrap below the limit either.
  Mediator::PostInScene(ResourcePickedUp(ResourceType::GOLD, kMin));
  // Gold already stands at kMin (0 + kMin), so one less must leave it there. A Resource can't
  // carry a negative amount, which is why this goes through the message.
  Mediator::PostInScene(ResourcePickedUp(ResourceType::GOLD, -1));
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::GOLD), kMin);
}

TEST_F(RucksackTest, WithdrawingTakesWhatIsHeldOrRefusesWithoutChange) {
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 5));
  // Drops the entry from the setup, so the emptiness check below speaks for the refused
  // withdrawals alone.
  updates.clear();

  // Caught by hand instead of with EXPECT_THROW because the message text is compared too.
  try {
    rucksack->WithdrawResource(ResourceType::ICEBLOCK, 6);
    FAIL() << "more than is held is refused";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Trying to withdraw from rucksack when theres not enough resources");
  }
  EXPECT_THROW(rucksack->WithdrawResource(ResourceType::GOLD, 1), std::out_of_range);
  // A negative request is a different error from asking too much. Compared with the stock alone,
  // -2 would pass as "5 is enough" and raise it to 7.
  EXPECT_THROW(rucksack->WithdrawResource(ResourceType::ICEBLOCK, -2), std::invalid_argument);
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 5);

  // Taking exactly what is held is allowed; the boundary lies between 5 and 6.
  Resource taken = rucksack->WithdrawResource(ResourceType::ICEBLOCK, 5);
  EXPECT_EQ(taken.Type(), ResourceType::ICEBLOCK);
  EXPECT_EQ(taken.Amount(), 5);
  EXPECT_EQ(updates, (std::vector<Update>{{ResourceType::ICEBLOCK, 0}}));

  // Withdrawing 0 announces the unchanged amount, then the empty resource can't be made.
  try {
    rucksack->WithdrawResource(ResourceType::ICEBLOCK, 0);
    FAIL() << "an empty withdrawal is refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Resource amount cannot be <= 0");
  }
  // One entry from the withdrawal of 5 and one from the withdrawal of 0, which was announced
  // before the exception.
  EXPECT_EQ(updates.size(), 2u);

  // The emptied type keeps its entry and is saved with 0.
  rucksack->OnBeforeSerialize();
  // Gold is absent although a withdrawal of it was tried above: a refusal makes no entry for a
  // type that never had an amount.
  EXPECT_EQ(rucksack->resourceKeys, (std::vector<ResourceType>{ResourceType::ICEBLOCK}));
  EXPECT_EQ(rucksack->resourceValues, (std::vector<int32_t>{0}));
}

TEST_F(RucksackTest, SavedListsFollowTheOrderTypesFirstGotAnAmount) {
  rucksack->AddResource(Resource(ResourceType::GOLD, 7));
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 2));
  rucksack->AddResource(Resource(ResourceType::GOLD, 1));
  rucksack->OnBeforeSerialize();
  EXPECT_EQ(rucksack->resourceKeys, (std::vector<ResourceType>{ResourceType::GOLD, ResourceType::ICEBLOCK}));
  // Gold sums to 7 + 1 = 8 and stays first, since the second addition changes its value and not
  // its place.
  EXPECT_EQ(rucksack->resourceValues, (std::vector<int32_t>{8, 2}));
  rucksack->OnBeforeSerialize();  // replaced, not appended
  EXPECT_EQ(rucksack->resourceKeys.size(), 2u);
}

TEST_F(RucksackTest, LoadingReplacesTheAmountsAndAnnouncesEachInSavedOrder) {
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 50));
  updates.clear();
  contentUpdates = 0;
  // A repeated key keeps its last value and its first place.
  Load(*rucksack, {ResourceType::GOLD, ResourceType::ICEBLOCK, ResourceType::GOLD}, {3, 0, 9});
  // The old 50 ice is gone, not added to, and a loaded 0 is announced like any other amount. Gold
  // comes once, with 9 in place of 3.
  EXPECT_EQ(updates, (std::vector<Update>{{ResourceType::GOLD, 9}, {ResourceType::ICEBLOCK, 0}}));
  // Counts the two distinct types, not the three saved pairs.
  EXPECT_EQ(contentUpdates, 2);
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::GOLD), 9);
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 0);
}

TEST_F(RucksackTest, AMismatchedRecordEmptiesTheRucksackWithoutStoppingTheLoad) {
  RucksackController* second = NewRucksack("SpareRucksack");
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 50));
  updates.clear();

  // One load pass over two records: the broken one must not keep the other from being read.
  EXPECT_NO_THROW(Load(*rucksack, {ResourceType::ICEBLOCK, ResourceType::GOLD}, {4}));
  Load(*second, {ResourceType::ICEBLOCK}, {6});

  EXPECT_TRUE(log().Contains(LogLevel::Error, "Wrongly serialized rucksack"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "'Rucksack'")) << "the detail names the record";
  // Two keys with one value drop the whole record: neither the 4 that would pair with ice nor the
  // 50 held before survives.
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 0);
  EXPECT_EQ(second->GetResourceAmount(ResourceType::ICEBLOCK), 6);
  EXPECT_EQ(updates, (std::vector<Update>{{ResourceType::ICEBLOCK, 6}})) << "only the good record announces";
  rucksack->OnBeforeSerialize();
  // The entry itself is gone, unlike a type withdrawn down to 0, which is still saved.
  EXPECT_TRUE(rucksack->resourceKeys.empty());
}

TEST_F(RucksackTest, AnUnknownSavedTypeIsSkippedWithAWarning) {
  // The unknown key is skipped together with its own value, so gold gets 2 and not the 100 beside
  // the skipped key.
  Load(*rucksack, {static_cast<ResourceType>(7), ResourceType::GOLD}, {100, 2});
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "unknown resource type 7"));
  EXPECT_EQ(updates, (std::vector<Update>{{ResourceType::GOLD, 2}}));
}

// Saved amounts are outside input: a negative one must not become negative stock, and a key given twice
// must not pass unnoticed.
TEST_F(RucksackTest, NegativeSavedAmountsLoadAsZeroAndRepeatedKeysWarn) {
  Load(*rucksack, {ResourceType::ICEBLOCK, ResourceType::GOLD, ResourceType::GOLD}, {-50, 3, 8});
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 0);
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::GOLD), 8);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "resourceValues[0] is -50, below 0; loaded as 0"));
  // The index is that of the later copy, at position 2, whose 8 replaces the 3 from position 1.
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "resourceKeys[2] repeats the resource type 1"));
  EXPECT_THROW(rucksack->WithdrawResource(ResourceType::ICEBLOCK, 1), std::out_of_range);
}

TEST(ResourceTest, AmountMustBePositive) {
  EXPECT_EQ(Resource(ResourceType::GOLD, 1).Amount(), 1);
  // Covers the boundary 0, the value next to it and the far end of the range.
  for (int32_t bad : {0, -1, kMin}) {
    try {
      Resource r(ResourceType::GOLD, bad);
      FAIL() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Resource amount cannot be <= 0");
    }
  }
}

}  // namespace

}  // namespace frostpick
