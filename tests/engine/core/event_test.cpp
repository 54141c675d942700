#include <gtest/gtest.h>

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
  void Other(int v) { got.push_back(-v); }
};

TEST_F(EventTest, MemberListenersByIdentityInOrderAdded) {
  auto* r = Create().AddComponent<Receiver>();
  Event<int> e;
  e.Add(r, &Receiver::OnValue);
  e.Add(r, &Receiver::Other);
  e.Invoke(3);
  EXPECT_EQ(r->got, (std::vector<int>{3, -3}));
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
  e.Invoke();
  EXPECT_EQ(calls, 1 + 100) << "now: the first listener and the one it added last time";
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
