#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class NamedCallsTest : public testing::WorldTest {};

class Caller : public MonoBehaviour {};

TEST_F(NamedCallsTest, DueCallsRunByDueTimeThenByOrderMadeAndEachAtMostOncePerFrame) {
  auto* a = Create("a").AddComponent<Caller>();
  auto* b = Create("b").AddComponent<Caller>();
  std::vector<std::string> ran;
  a->Invoke("late", 0.03, [&] { ran.push_back("a late"); });
  b->Invoke("early", 0.01, [&] { ran.push_back("b early"); });
  a->Invoke("early too", 0.01, [&] { ran.push_back("a early"); });
  // Shorter than a frame: still once per frame, never caught up within one.
  b->InvokeRepeating("fast", 0.0, 0.001, [&] { ran.push_back("b fast"); });
  a->Invoke("maker", 0.0, [&] {
    ran.push_back("a maker");
    a->Invoke("made", 0.0, [&] { ran.push_back("a made"); });  // waits for the next frame
  });
  Step(1, 0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"b fast", "a maker", "b early", "a early", "a late"}));
  ran.clear();
  Step(1, 0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"b fast", "a made"}));
}

TEST_F(NamedCallsTest, CallsCancelledFromACallOfTheSameFrameDoNotRunAndTheirSlotsAreSafeToReuse) {
  auto* a = Create("a").AddComponent<Caller>();
  auto* b = Create("b").AddComponent<Caller>();
  std::vector<std::string> ran;
  a->InvokeRepeating("self", 0.0, 0.1, [&] {
    ran.push_back("self");
    a->CancelInvoke("self");  // its own function must survive the rest of its call
    ran.push_back("self still here");
  });
  a->Invoke("first", 0.01, [&] {
    ran.push_back("first");
    b->CancelInvoke("victim");
    b->Invoke("newcomer", 0.0, [&] { ran.push_back("newcomer"); });  // may take the victim's slot
  });
  b->Invoke("victim", 0.02, [&] { ran.push_back("victim"); });
  Step(1, 0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"self", "self still here", "first"}));
  EXPECT_FALSE(a->IsInvoking());
  EXPECT_TRUE(b->IsInvoking("newcomer"));
  EXPECT_FALSE(b->IsInvoking("victim"));
  ran.clear();
  Step(3, 0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"newcomer"}));
}

TEST_F(NamedCallsTest, DestroyingAnOwnerEndsItsCallsAndLeavesOthersAlone) {
  std::vector<Caller*> callers;
  for (int i = 0; i < 40; ++i) callers.push_back(Create("c" + std::to_string(i)).AddComponent<Caller>());
  std::vector<int> counts(callers.size(), 0);
  for (size_t i = 0; i < callers.size(); ++i) {
    callers[i]->InvokeRepeating("tick", 0.0, 0.05, [&counts, i] { ++counts[i]; });
    callers[i]->InvokeRepeating("tock", 0.0, 0.05, [] {});
  }
  for (size_t i = 0; i < callers.size(); i += 2) Object::Destroy(&callers[i]->gameObject());
  Step(1, 0.05);
  const std::vector<int> afterFirst = counts;
  Step(5, 0.05);
  for (size_t i = 0; i < callers.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_EQ(counts[i], afterFirst[i]) << i;
    } else {
      EXPECT_EQ(counts[i], 6) << i;
      EXPECT_TRUE(callers[i]->IsInvoking("tock"));
    }
  }
  // Cancelling by name leaves the owner's other calls.
  callers[1]->CancelInvoke("tick");
  EXPECT_FALSE(callers[1]->IsInvoking("tick"));
  EXPECT_TRUE(callers[1]->IsInvoking("tock"));
  EXPECT_TRUE(callers[3]->IsInvoking("tick"));
}

TEST_F(NamedCallsTest, CallsRemadeEveryFrameKeepTheirTimes) {
  // A source's restore timer is cancelled and made again whenever it is mined: far-off cancelled
  // calls pile up behind the live ones and must neither run nor hold the others back.
  std::vector<Caller*> callers;
  for (int i = 0; i < 100; ++i) callers.push_back(Create("c" + std::to_string(i)).AddComponent<Caller>());
  int restored = 0, ticks = 0;
  callers[0]->InvokeRepeating("tick", 0.0, 0.05, [&] { ++ticks; });
  for (int frame = 0; frame < 30; ++frame) {
    for (Caller* c : callers) {
      c->CancelInvoke("restore");
      c->Invoke("restore", 10.0, [&] { ++restored; });
    }
    Step(1, 0.05);
  }
  EXPECT_EQ(restored, 0);
  EXPECT_EQ(ticks, 30);
  tw.StepSeconds(10.0, 0.1);
  EXPECT_EQ(restored, 100);
}

}  // namespace
}  // namespace engine
