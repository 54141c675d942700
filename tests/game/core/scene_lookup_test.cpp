#include "game/core/scene_lookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/mono_behaviour.h"
#include "engine/core/scene.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

using engine::GameObject;

class Library : public engine::MonoBehaviour {};

class SceneLookupTest : public engine::testing::WorldTest {
 protected:
  // A scene holding one object named `name` with a Library.
  void RegisterLevel(const char* scene, const char* name) {
    world().scenes().RegisterScene(scene, [name](engine::Scene& s) {
      auto g = std::make_unique<GameObject>(name);
      g->AddComponent<Library>();
      s.AddRoot(std::move(g));
    });
  }
};

// What was found stays found without a new search (a second object of the same name made outside a
// scene load is not picked up), and is looked for again once it is destroyed or switched off.
TEST_F(SceneLookupTest, KeepsWhatItFoundUntilItIsGone) {
  GameObject& first = Create("Sounds");
  Library* a = first.AddComponent<Library>();
  SceneLookup<Library> lookup;
  ASSERT_EQ(lookup.Named("Sounds"), a);
  Library* b = Create("Sounds").AddComponent<Library>();
  EXPECT_EQ(lookup.Named("Sounds"), a);
  first.SetActive(false);
  EXPECT_EQ(lookup.Named("Sounds"), b) << "switched off: looked up again";
  first.SetActive(true);
  engine::Object::DestroyImmediate(&b->gameObject());
  EXPECT_EQ(lookup.Named("Sounds"), a) << "destroyed: looked up again";
}

// A miss is kept until a scene is loaded or unloaded; a load that brings the object is seen at once, as
// is a change of the name asked for.
TEST_F(SceneLookupTest, AMissHoldsUntilTheScenesChange) {
  RegisterLevel("Level", "Effects");
  SceneLookup<Library> lookup;
  EXPECT_EQ(lookup.Named("Effects"), nullptr);
  Library* made = Create("Effects").AddComponent<Library>();
  EXPECT_EQ(lookup.Named("Effects"), nullptr) << "no scene changed: the miss stands";
  EXPECT_EQ(lookup.Named("Other"), nullptr);
  EXPECT_EQ(lookup.Named("Effects"), made) << "a new name is a new search";
  world().scenes().LoadScene("Level");
  Library* loaded = lookup.Named("Effects");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->gameObject().scene(), world().scenes().GetSceneByName("Level"));
  SceneLookup<Library> byType;
  EXPECT_EQ(byType.First(), loaded);
}

}  // namespace
}  // namespace frostpick
