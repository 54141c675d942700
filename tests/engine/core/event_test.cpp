/*
 * Exercises Event with listeners bound to a component's member function and with lambdas, one of
 * them tied to an owner component. Some listeners add, remove or fire from inside a running
 * Invoke, so the tests pin down which calls a firing already under way still makes. Local counters
 * and vectors record the calls, and the order of entries matters as much as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class EventTest : public testing::WorldTest {};

class Receiver : public MonoBehaviour {
 public:
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  // Negated so that one vector shows which member ran: 3 is stored as 3 by OnValue and as -3 here.
  void Other(int v) { got.push_back(-v); }
};

TEST_F(EventTest, MemberListenersByIdentityInOrderAdded) {
  auto* r = Create().AddComponent<Receiver>();
  Event<int> e;
  e.Add(r, &Receiver::OnValue);
  e.Add(r, &Receiver::Other);
  e.Invoke(3);
  EXPECT_EQ(r->got, (std::vector<int>{3, -3}));
  // Removal matches object and member together, so Other on the same receiver stays and the next
  // firing adds only -4.
  e.Remove(r, &Receiver::OnValue);
  e.Invoke(4);
  EXPECT_EQ(r->got, (std::vector<int>{3, -3, -4}));
}

TEST_F(EventTest, FiringUsesASnapshotOfTheListeners) {
  Event<> e;
  int calls = 0;
  ListenerHandle second;
  e.Add([&] {
    ++calls;
    e.Remove(second);
    e.Add([&] { calls += 100; });
  });
  second = e.Add([&] { calls += 10; });
  e.Invoke();
  EXPECT_EQ(calls, 11) << "the removed listener still hears this firing, the added one does not";
  calls = 0;
  // The first listener adds another +100 lambda during this firing too. It has to wait in turn, or
  // the sum would be 201.
  e.Invoke();
  EXPECT_EQ(calls, 1 + 100) << "now: the first listener and the one it added last time";
}

TEST_F(EventTest, ListenersRemovedDuringAFiringAreHeardByEveryFiringAlreadyUnderWay) {
  // Removed during a firing, a listener is only marked until the list is free again; the mark must say
  // which firings still call it, nested ones included.
  Event<> e;
  std::vector<std::string> heard;
  ListenerHandle second;
  int depth = 0;
  e.Add([&] {
    heard.push_back("first@" + std::to_string(depth));
    // Only the outermost run, at depth 0, fires again and edits the list. The nested run finds
    // depth 1 and just records, which ends the recursion.
    if (depth++ == 0) {
      e.Invoke();  // nested, before the removal
      e.Remove(second);
      e.Remove(second);  // already removed: nothing else goes
      e.Add([&] { heard.push_back("added"); });
    }
    --depth;
  });
  second = e.Add([&] { heard.push_back("second@" + std::to_string(depth)); });
  e.Add([&] { heard.push_back("third"); });
  e.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first@0", "first@1", "second@1", "third", "second@0", "third"}));
  EXPECT_EQ(e.Count(), 3u) << "first, third and the added one";
  heard.clear();
  depth = 1;  // the first listener only records now
  e.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first@1", "third", "added"}));
}

TEST_F(EventTest, AOneShotListenerTakesItselfOffAndTheRestStay) {
  auto* r = Create().AddComponent<Receiver>();
  Event<int> e;
  int once = 0;
  ListenerHandle self;
  // `self` is captured by reference because the handle exists only once Add has returned.
  self = e.Add([&](int) {
    ++once;
    e.Remove(self);
  });
  e.Add(r, &Receiver::OnValue);
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(r->got, (std::vector<int>{1, 2}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventTest, DestroyedReceiverIsNeverCalled) {
  GameObject& g = Create();
  auto* r = g.AddComponent<Receiver>();
  Event<int> e;
  e.Add(r, &Receiver::OnValue);
  int lambdaCalls = 0;
  e.Add([&](int) { ++lambdaCalls; }, r);
  Object::DestroyImmediate(&g);
  e.Invoke(1);  // ASan proves no call lands in freed memory
  EXPECT_EQ(lambdaCalls, 0);
}

}  // namespace
}  // namespace engine
