/*
 * Checks three ways of reusing objects instead of making new ones: a pool of plain values, a pool
 * of scene objects, and a prototype that hands out copies of itself and takes them back. In each,
 * an empty pool makes a new item and a returned one is handed out again before that happens. Scene
 * objects are switched off while parked and on when taken. The scene fixtures depend on Step,
 * which is when a pool preallocates and a prototype hides itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/core/duplicator.h"
#include "game/core/game_object_pool.h"
#include "game/core/raw_pool.h"
#include "tests/support/test_world.h"

namespace frostpick {

using engine::LogLevel;
using engine::Vector3;
using Helpers::Duplicator;
using Helpers::GameObjectPool;
using Helpers::RawPool;

namespace {

TEST(RawPoolTest, PreallocatesThroughPushAndReusesLastInFirstOut) {
  int made = 0, returned = 0;
  RawPool<std::shared_ptr<int>> pool([&] { return std::make_shared<int>(++made); },
                                     [&](std::shared_ptr<int>&) { ++returned; }, 3);
  EXPECT_EQ(pool.Count(), 3);
  // The return action has already run three times, because preallocated items enter through Push
  // like returned ones.
  EXPECT_EQ(returned, 3);
  // Empties the pool so that the pops below can only meet a and b.
  for (int i = 0; i < 3; ++i) (void)pool.Pop();

  auto a = std::make_shared<int>(100), b = std::make_shared<int>(200);
  pool.Push(a);
  pool.Push(b);
  // Three preallocated plus the two pushed here; Pop does not run the return action.
  EXPECT_EQ(returned, 5);
  EXPECT_EQ(pool.Pop(), b);
  EXPECT_EQ(pool.Pop(), a);
  EXPECT_EQ(pool.Count(), 0);
  // The factory had made 1 to 3 for the preallocation, so this fourth call yields 4.
  EXPECT_EQ(*pool.Pop(), 4);  // empty: a new one, not tracked
  EXPECT_EQ(pool.Count(), 0);

  RawPool<int> plain([] { return 7; });  // no return action
  plain.Push(1);
  EXPECT_EQ(plain.Pop(), 1);
  EXPECT_EQ(plain.Pop(), 7);
}

class GameObjectPoolTest : public engine::testing::WorldTest {
 protected:
  engine::GameObject* source = nullptr;
  GameObjectPool* pool = nullptr;
  // No Step here: each test sets preallocate and enableParenting first, as they must be in place
  // when the pool starts. The holder stands away from the origin so that a mix-up of local and
  // world positions would show.
  void SetUp() override {
    source = &Create("Coin");
    engine::GameObject& holder = Create("Pool");
    holder.transform().SetPosition(Vector3(5, 0, 0));
    pool = holder.AddComponent<GameObjectPool>();
    pool->source = source;
  }
};

TEST_F(GameObjectPoolTest, PreallocatedCopiesAreParkedInactiveUnderThePool) {
  pool->preallocate = 2;
  pool->enableParenting = true;
  Step();
  ASSERT_EQ(pool->instances.size(), 2u);
  for (const auto& ref : pool->instances) {
    EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(ref->transform().parent(), &pool->transform());
  }
  // Pop takes the copy out of instances, so the pool no longer refers to it until it is pushed
  // back.
  engine::GameObject& popped = pool->Pop();
  EXPECT_EQ(pool->instances.size(), 1u);
  EXPECT_TRUE(popped.activeSelf());
}

TEST_F(GameObjectPoolTest, EmptyPoolMakesAnActiveRootCopyAndPushParentsKeepingWorldPlace) {
  pool->enableParenting = true;
  Step();
  engine::GameObject& fresh = pool->Pop();
  EXPECT_TRUE(fresh.activeSelf());
  EXPECT_EQ(fresh.transform().parent(), nullptr);  // even with parenting on
  EXPECT_NE(&fresh, source);

  fresh.transform().SetPosition(Vector3(1, 2, 3));
  pool->Push(fresh);
  EXPECT_FALSE(fresh.activeSelf());
  EXPECT_EQ(fresh.transform().parent(), &pool->transform());
  // The pool stands at (5, 0, 0), so keeping the world place means a new local position of (-4, 2,
  // 3). Keeping the local one would have moved the object to (6, 2, 3).
  EXPECT_EQ(fresh.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(&pool->Pop(), &fresh);

  engine::GameObject& other = Create("Other");
  // An explicit parent takes precedence over the pool's own transform.
  pool->parent = &other.transform();
  pool->Push(fresh);
  EXPECT_EQ(fresh.transform().parent(), &other.transform());

  // Without a source the pool can still hand out what is parked: the first Pop returns the object
  // pushed above, and only the second, which would need a new copy, throws.
  pool->source = nullptr;
  (void)pool->Pop();
  EXPECT_THROW((void)pool->Pop(), std::logic_error);
}

class DuplicatorTest : public engine::testing::WorldTest {
 protected:
  engine::GameObject* parent = nullptr;
  engine::GameObject* proto = nullptr;
  Duplicator* dup = nullptr;
  // The position and scale differ from the defaults, so a copy that failed to take them over would
  // be noticed. The step lets the prototype start and hide before any test asks for copies.
  void SetUp() override {
    parent = &Create("List");
    proto = &Create("Row", &parent->transform());
    proto->transform().SetLocalPosition(Vector3(0, 2, 0));
    proto->transform().SetLocalScale(Vector3(2));
    dup = proto->AddComponent<Duplicator>();
    Step();
  }
};

TEST_F(DuplicatorTest, CopiesAreActiveSiblingsAtThePrototypesPlaceAndThePrototypeHides) {
  EXPECT_FALSE(proto->activeSelf());
  auto* a = dup->Instantiate<engine::Transform>();
  auto* b = dup->Instantiate<engine::Transform>();
  // Gives the copies their own start step; without it, the active check below could not tell
  // whether a copy hides itself as the prototype does.
  Step();
  ASSERT_NE(a, b);
  for (engine::Transform* t : {a, b}) {
    EXPECT_TRUE(t->gameObject().activeSelf());  // linked before it starts, so it does not hide
    EXPECT_EQ(t->parent(), &parent->transform());
    EXPECT_EQ(t->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(t->localScale(), Vector3(2));
    auto* d = t->gameObject().GetComponent<Duplicator>();
    EXPECT_FALSE(d->IsOriginalPrototype());
    EXPECT_EQ(d->OriginalPrototype(), dup);
    EXPECT_EQ(d->GetOriginal<Duplicator>(), dup);
  }
  // Asked on the prototype, GetOriginal returns the prototype's own component.
  EXPECT_EQ(dup->GetOriginal<Duplicator>(), dup);
}

// A row of a list widget: its copies keep the prototype's anchors, pivot and size.
TEST_F(DuplicatorTest, AWidgetCopyKeepsThePrototypesRectangle) {
  parent->AddComponent<engine::RectTransform>();
  engine::GameObject& row = Create("Widget", &parent->transform());
  auto* rect = row.AddComponent<engine::RectTransform>();
  rect->anchorMin = {0.1f, 0.2f};
  rect->anchorMax = {0.9f, 0.4f};
  rect->pivot = {0.0f, 1.0f};
  rect->sizeDelta = {-20, 35};
  auto* widgetDup = row.AddComponent<Duplicator>();
  Step();
  auto* copy = widgetDup->Instantiate<engine::RectTransform>();
  ASSERT_NE(copy, nullptr);
  // If the prototype itself came back, every comparison below would hold trivially.
  ASSERT_NE(copy, rect);
  EXPECT_EQ(copy->anchorMin, engine::Vector2(0.1f, 0.2f));
  EXPECT_EQ(copy->anchorMax, engine::Vector2(0.9f, 0.4f));
  EXPECT_EQ(copy->pivot, engine::Vector2(0.0f, 1.0f));
  EXPECT_EQ(copy->sizeDelta, engine::Vector2(-20, 35));
  EXPECT_EQ(copy->size(), rect->size());
}

// Reuse does not reset the place: a new copy would appear under List at local (0, 2, 0), but this
// one stays at the root at (9, 9, 9).
TEST_F(DuplicatorTest, AReturnedInstanceComesBackWhereItWasReturned) {
  engine::GameObject& a = dup->InstantiateObject();
  auto* link = a.GetComponent<Duplicator>();
  int returns = 0;
  link->OnReturnToPool.Add([&] { ++returns; });
  a.transform().SetParent(nullptr);
  a.transform().SetPosition(Vector3(9, 9, 9));
  link->ReturnToPool();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(returns, 1);
  // ReturnToPool is called on the copy's own component, yet the copy is parked with the prototype
  // it came from.
  EXPECT_EQ(dup->PooledCount(), 1);
  EXPECT_EQ(&dup->InstantiateObject(), &a);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_EQ(a.transform().position(), Vector3(9, 9, 9));
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(DuplicatorTest, ReturningAnOriginalDestroysItWithAnError) {
  engine::GameObject& a = dup->InstantiateObject();
  dup->ReturnToPool();
  EXPECT_TRUE(log().Contains(LogLevel::Error,
                             "Can't return to pool because the original prototype doesn't exist. Is this prototype the original?"));
  // The destruction takes effect during the step, and only then does the copy lose its link to the
  // original.
  Step();
  EXPECT_EQ(engine::GameObject::Find("Row"), nullptr);
  // Its copies now count as originals: returning one destroys it too.
  auto* link = a.GetComponent<Duplicator>();
  EXPECT_TRUE(link->IsOriginalPrototype());
  // Drops the first error so that the count below covers the copy's return alone.
  log().Clear();
  link->ReturnToPool();
  EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

TEST_F(DuplicatorTest, AnInstanceUsedAsPrototypeLogsAndStillParks) {
  engine::GameObject& a = dup->InstantiateObject();
  auto* aLink = a.GetComponent<Duplicator>();
  // Makes a chain: b is a copy of a, which is a copy of the prototype. The return of b logs an
  // error but still parks it with a, not with the first prototype.
  engine::GameObject& b = aLink->InstantiateObject();
  b.GetComponent<Duplicator>()->ReturnToPool();
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, " to prototype pool of "));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "but this appears to be an instance itself?"));
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(aLink->PooledCount(), 1);
}

TEST_F(DuplicatorTest, DestroyingThePrototypeStripsItsParkedInstances) {
  engine::GameObject& a = dup->InstantiateObject();
  a.transform().SetParent(nullptr);
  a.GetComponent<Duplicator>()->ReturnToPool();
  engine::Object::Destroy(proto);
  Step();
  // The parked object outlives its prototype and stays switched off, but without a Duplicator it
  // can no longer be returned to the pool that is gone.
  EXPECT_EQ(a.GetComponent<Duplicator>(), nullptr);
  EXPECT_FALSE(a.activeSelf());
}

}  // namespace

}  // namespace frostpick
