// GetComponent and friends find components through a per-type table of cast offsets learnt from the
// first dynamic_cast: the cases where an offset is not zero or not fixed by the declared type are the
// ones that can go wrong.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

struct Pinged {
  virtual ~Pinged() = default;
  virtual int Ping() const = 0;
};
struct Named {
  virtual ~Named() = default;
  virtual const char* Label() const = 0;
};
// An interface reached by a cross-cast, behind another base: its offset is not zero.
class Beacon : public MonoBehaviour, public Named, public Pinged {
 public:
  int value = 7;
  int Ping() const override { return value; }
  const char* Label() const override { return "beacon"; }
};
struct Shared : virtual Component {
  int shared = 3;
};
// A virtual base: the offset depends on the most-derived type, not on Shared.
class Diamond final : public Shared {};
class Plain : public Component {};

using ComponentLookupTest = WorldTest;

TEST_F(ComponentLookupTest, FindsByConcreteTypeBaseInterfaceAndVirtualBase) {
  GameObject& g = Create("g");
  auto* plain = g.AddComponent<Plain>();
  auto* beacon = g.AddComponent<Beacon>();
  auto* diamond = g.AddComponent<Diamond>();
  for (int pass = 0; pass < 2; ++pass) {  // learnt, then from the table
    SCOPED_TRACE(pass);
    EXPECT_EQ(g.GetComponent<Plain>(), plain);
    EXPECT_EQ(g.GetComponent<Beacon>(), beacon);
    EXPECT_EQ(g.GetComponent<MonoBehaviour>(), beacon);
    ASSERT_NE(g.GetComponent<Pinged>(), nullptr);
    EXPECT_EQ(g.GetComponent<Pinged>()->Ping(), 7);
    EXPECT_EQ(g.GetComponent<Pinged>(), static_cast<Pinged*>(beacon));
    EXPECT_STREQ(g.GetComponent<Named>()->Label(), "beacon");
    ASSERT_NE(g.GetComponent<Shared>(), nullptr);
    EXPECT_EQ(g.GetComponent<Shared>(), static_cast<Shared*>(diamond));
    EXPECT_EQ(g.GetComponent<Shared>()->shared, 3);
    EXPECT_EQ(g.GetComponent<Transform>(), &g.transform());
    EXPECT_EQ(g.GetComponents<Component>().size(), 4u);  // the Transform first
  }
}

TEST_F(ComponentLookupTest, RemovedComponentsAreNoLongerFoundAndOthersStillAre) {
  GameObject& g = Create("g");
  auto* first = g.AddComponent<Beacon>();
  auto* second = g.AddComponent<Beacon>();
  second->value = 9;
  g.AddComponent<Plain>();
  EXPECT_EQ(g.GetComponents<Pinged>().size(), 2u);
  Object::DestroyImmediate(first);
  EXPECT_EQ(g.GetComponent<Pinged>()->Ping(), 9);
  ASSERT_NE(g.GetComponent<Plain>(), nullptr);
  EXPECT_EQ(g.GetComponents<Beacon>().size(), 1u);
}

TEST_F(ComponentLookupTest, ComponentHooksFollowWhatTheObjectHolds) {
  struct Hears : MonoBehaviour {
    void OnTriggerStay(Collider&) override {}
  };
  GameObject& g = Create("g");
  EXPECT_FALSE(g.componentHooks() & kHookTriggerStay);
  auto* hears = g.AddComponent<Hears>();
  EXPECT_TRUE(g.componentHooks() & kHookTriggerStay);
  EXPECT_TRUE(hears->hooks() & kHookMonoBehaviour);
  EXPECT_FALSE(hears->hooks() & kHookTriggerEnter);
  Object::DestroyImmediate(hears);
  EXPECT_FALSE(g.componentHooks() & kHookTriggerStay);
}

// An object keeps its first few components inline and spills the rest; look-ups must see the same
// components through both and across the move back. Each Tag<N> is a type first seen here, so its
// table grows after other types were learnt.
template <int N>
class Tag : public Component {};

TEST_F(ComponentLookupTest, ManyComponentsSpillAndComeBackInOrder) {
  GameObject& g = Create("g");
  auto* t0 = g.AddComponent<Tag<0>>();
  auto* t1 = g.AddComponent<Tag<1>>();
  auto* t2 = g.AddComponent<Tag<2>>();
  auto* t3 = g.AddComponent<Tag<3>>();
  auto* t4 = g.AddComponent<Tag<4>>();
  auto* t5 = g.AddComponent<Tag<5>>();
  EXPECT_EQ(g.GetComponent<Tag<6>>(), nullptr);  // learnt "not a T" for all six, then stays right
  auto* t6 = g.AddComponent<Tag<6>>();
  auto* beacon = g.AddComponent<Beacon>();
  EXPECT_EQ(g.GetComponent<Tag<6>>(), t6);
  EXPECT_EQ(g.GetComponent<Pinged>(), static_cast<Pinged*>(beacon));
  EXPECT_EQ(g.GetComponents<Component>().size(), 9u);
  Object::DestroyImmediate(t1);  // 7 left: still spilled
  Object::DestroyImmediate(t6);  // 6 left: back inline
  EXPECT_EQ(g.GetComponent<Tag<6>>(), nullptr);
  EXPECT_EQ(g.GetComponent<Tag<1>>(), nullptr);
  EXPECT_EQ(g.GetComponent<Pinged>(), static_cast<Pinged*>(beacon));
  const std::vector<Component*> expected = {&g.transform(), t0, t2, t3, t4, t5, beacon};
  EXPECT_EQ(g.GetComponents<Component>(), expected);
  Object::DestroyImmediate(beacon);
  EXPECT_EQ(g.GetComponent<Pinged>(), nullptr);  // an emptied slot is not read as a component
  EXPECT_EQ(g.GetComponent<Tag<5>>(), t5);
}

TEST_F(ComponentLookupTest, TheTransformHasItsOwnTypeId) {
  GameObject& g = Create("g");
  g.AddComponent<Plain>();
  EXPECT_EQ(ComponentAs<Plain>(&g.transform(), g.transform().typeId()), nullptr);
  EXPECT_EQ(ComponentAs<Transform>(&g.transform(), g.transform().typeId()), &g.transform());
}

}  // namespace
}  // namespace engine::testing
