/*
 * Checks that a Ref turns empty once its target is destroyed, whether directly, through a parent
 * or by way of an interface pointer. Destroy needs a Step to take effect, while DestroyImmediate
 * acts at once.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class RefTest : public testing::WorldTest {};

struct IThing {
  virtual ~IThing() = default;
  virtual int Value() const = 0;
};
class Thing : public MonoBehaviour, public IThing {
 public:
  int Value() const override { return 7; }
};

TEST_F(RefTest, EmptyAfterDestroyEvenWhenTheSlotIsReused) {
  GameObject& g = Create("a");
  Ref<GameObject> ref(&g);
  // Copied now, because `g` may not be touched after it is destroyed.
  ObjectId old = g.id();
  Object::DestroyImmediate(&g);
  EXPECT_FALSE(ref);
  GameObject& h = Create("b");
  // Only the index matches; the generation tells the two objects apart.
  EXPECT_EQ(h.id().index, old.index) << "the freed slot is handed out again";
  EXPECT_FALSE(ref) << "a new generation never revives an old reference";
  EXPECT_TRUE(Ref<GameObject>(&h));
}

TEST_F(RefTest, InterfaceReferenceFollowsItsComponent) {
  GameObject& g = Create();
  Thing* t = g.AddComponent<Thing>();
  Ref<IThing> ref(static_cast<IThing*>(t));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Value(), 7);
  // Destroys the component alone: its object lives on and still has its Transform.
  Object::Destroy(t);
  Step(1, 0.0);
  EXPECT_FALSE(ref);
  EXPECT_NE(g.GetComponent<Transform>(), nullptr);
}

TEST_F(RefTest, DestroyingAParentEmptiesReferencesToChildren) {
  GameObject& parent = Create("p");
  GameObject& child = Create("c", &parent.transform());
  Ref<Thing> thing(child.AddComponent<Thing>());
  Object::Destroy(&parent);
  Step(1, 0.0);
  EXPECT_FALSE(thing);
}

}  // namespace
}  // namespace engine
