/*
 * Exercises two observable values. Value stores anything comparable and tells its listeners the
 * new and the old value on a change; Progress keeps a float that its setters clamp to 0..1 and
 * raises separate update, completion and reset events. Listeners write what they hear into local
 * journals, which are then compared with the expected order and counts.
 */
#include "game/core/value.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/progress.h"

namespace {

using frostpick::Helpers::Progress;
using frostpick::Helpers::Value;

TEST(ValueTest, NotifiesNewThenOldOnRealChangesOnly) {
  Value<int> v(3);
  std::vector<std::pair<int, int>> heard;
  v.changed.Add([&](const int& a, const int& b) { heard.emplace_back(a, b); });
  v.Set(3);
  EXPECT_TRUE(heard.empty());
  v.Set(5);
  v.Set(5);
  v.Set(-1);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{5, 3}, {-1, 5}}));
  EXPECT_EQ(v._(), -1);
}

TEST(ValueTest, ListenersRunInOrderFromASnapshotAndSeeTheStoredValue) {
  Value<std::string> v("a");
  std::vector<std::string> heard;
  // Declared before the first listener because that listener captures it by reference, while the
  // handle itself is assigned only after the second Add. It must have its value before the first
  // Set.
  engine::ListenerHandle second;
  v.changed.Add([&](const std::string& a, const std::string& b) {
    heard.push_back("1:" + a + "<" + b + " holds " + v._());
    v.changed.Remove(second);  // takes effect from the next change
  });
  second = v.changed.Add([&](const std::string& a, const std::string&) { heard.push_back("2:" + a); });
  // The first listener removes the second during this notification, yet "2:b" is still heard,
  // since the round runs over a snapshot of the listeners.
  v.Set("b");
  v.Set("c");
  EXPECT_EQ(heard, (std::vector<std::string>{"1:b<a holds b", "2:b", "1:c<b holds c"}));
}

TEST(ValueTest, AListenerThatAssignsAgainNotifiesInTurnWithTheRightPair) {
  Value<int> v(0);
  std::vector<std::pair<int, int>> heard;
  v.changed.Add([&](const int& a, const int& b) {
    // Recording before the nested Set keeps the journal in order: (1, 0), then (2, 1). The nested
    // call has a = 2, which does not assign again, so the recursion ends.
    heard.emplace_back(a, b);
    if (a == 1) v.Set(2);
  });
  v.Set(1);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
}

// Counts the events of one Progress. The listeners capture this, so the journal must stay at its
// address and outlive the last event raised. last starts at -1 to tell an update to 0 from no
// update.
struct ProgressJournal {
  int updates = 0, completes = 0, resets = 0;
  float last = -1;
  explicit ProgressJournal(Progress& p) {
    p.OnUpdate.Add([this](float v) { ++updates, last = v; });
    p.OnComplete.Add([this] { ++completes; });
    p.OnReset.Add([this] { ++resets; });
  }
};

TEST(ProgressTest, ClampsAndCompletesOnceFromBelow) {
  Progress p;
  ProgressJournal j(p);
  // 0.6 + 0.6 = 1.2 is clamped to 1, giving two updates and one completion.
  p.Increment(0.6f).Increment(0.6f);
  EXPECT_EQ(p.Current(), 1.0f);
  EXPECT_TRUE(p.Complete());
  EXPECT_EQ(j.updates, 2);
  EXPECT_EQ(j.completes, 1);
  p.Increment(0.6f);
  EXPECT_EQ(j.updates, 2);
  EXPECT_EQ(j.completes, 1);
  // The third Increment raised nothing, but it still moved Prev from 0.6 to 1.
  EXPECT_FLOAT_EQ(p.Prev(), 1.0f);

  p.Decrement(3);
  EXPECT_EQ(p.Current(), 0.0f);
  EXPECT_EQ(j.last, 0.0f);
}

TEST(ProgressTest, ResetAtZeroStillAnnouncesAndConstructionIsUnclamped) {
  Progress p;
  ProgressJournal j(p);
  // Unlike Increment at the upper end, Reset announces an update and a reset even when the value
  // is already 0.
  EXPECT_EQ(&p.Reset(), &p);
  EXPECT_EQ(j.resets, 1);
  EXPECT_EQ(j.updates, 1);
  EXPECT_EQ(j.last, 0.0f);

  Progress over(1.5f);
  EXPECT_EQ(over.Current(), 1.5f);
  // A value above 1 does not count as complete.
  EXPECT_FALSE(over.Complete());
  ProgressJournal k(over);
  over.SetNewValue(1.2f);  // clamps to 1, but from above: no completion
  EXPECT_EQ(over.Current(), 1.0f);
  EXPECT_EQ(k.updates, 1);
  EXPECT_EQ(k.completes, 0);
}

}  // namespace
