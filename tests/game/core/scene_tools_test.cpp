/*
 * Checks helpers that walk a transform hierarchy, measure it, or look up components and objects in
 * the scene. Each test builds its own small tree, and sibling order matters because it decides
 * which match a search meets first. Several tests deactivate a branch to separate walks from a
 * given transform, which still enter it, from scene-wide lookups, which skip it.
 */
#include "game/core/scene_tools.h"

#include <gtest/gtest.h>

#include "game/core/regex.h"

#include "engine/core/mono_behaviour.h"
#include "game/core/game_object_tools.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Stands in for the render module's renderer: a component with world-space bounds.
class FakeRenderer : public engine::Component {
 public:
  engine::Bounds box;
  engine::Bounds bounds() const { return box; }
};

// Carries no behaviour; the tests only look at whether it is present and which instance comes
// back.
class Marker : public engine::MonoBehaviour {};

class SceneToolsTest : public engine::testing::WorldTest {};

TEST_F(SceneToolsTest, FindRecursiveIsBreadthFirstFromTheRoot) {
  GameObject& root = Create("Root");
  GameObject& a = Create("A", &root.transform());
  GameObject& deep = Create("Target", &a.transform());  // depth 2, first in a depth-first walk
  GameObject& b = Create("B", &root.transform());
  GameObject& shallow = Create("Target", &b.transform());  // depth 2 too, later sibling branch
  GameObject& c = Create("Target", &root.transform());  // depth 1, last sibling
  b.SetActive(false);

  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), "Root"), &root.transform()) << "the root is tested first";
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), "Target"), &c.transform()) << "shallower wins";
  EXPECT_EQ(SceneTools::FindRecursive(a.transform(), "Target"), &deep.transform());
  EXPECT_EQ(SceneTools::FindRecursive(b.transform(), "Target"), &shallow.transform()) << "inactive included";
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), "target"), nullptr) << "case-sensitive";
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), std::regex("^B$")), &b.transform());
  EXPECT_EQ(SceneTools::FindRecursive(root.transform(), std::regex("arg")), &c.transform()) << "match anywhere";
  int tested = 0;
  // The comma expression counts the visit and then returns false, so no match stops the walk and
  // the six objects are counted once each, the inactive branch included.
  SceneTools::FindRecursive(root.transform(), [&](const Transform&) { return ++tested, false; });
  EXPECT_EQ(tested, 6);
}

TEST_F(SceneToolsTest, PathInSceneJoinsNamesFromTheTop) {
  GameObject& top = Create("World");
  GameObject& mid = Create("Market", &top.transform());
  GameObject& low = Create("Menu", &mid.transform());
  GameObject& leaf = Create("Label", &low.transform());
  EXPECT_EQ(SceneTools::GetPathInScene(leaf.transform()), "World->Market->Menu->Label");
  // A transform without a parent gives its bare name, with no separator.
  EXPECT_EQ(SceneTools::GetPathInScene(top.transform()), "World");
}

TEST_F(SceneToolsTest, BoundsFallBackToChildrenAndTheObjectsPosition) {
  GameObject& parent = Create("Parent");
  GameObject& child = Create("Child", &parent.transform());
  child.AddComponent<FakeRenderer>()->box = {Vector3(3, 0, 0), Vector3(1, 1, 1)};  // x from 2 to 4
  engine::Bounds b = SceneTools::GetBounds<FakeRenderer>(parent);
  // The renderer starts at x = 2, but the parent's own position at the origin is also enclosed,
  // which stretches the box to 0..4.
  EXPECT_FLOAT_EQ(b.min().x, 0.0f);
  EXPECT_FLOAT_EQ(b.max().x, 4.0f);

  // A child without a renderer contributes its own children (and at least its position).
  GameObject& empty = Create("Empty", &parent.transform());
  empty.transform().SetPosition(Vector3(-5, 0, 0));
  EXPECT_FLOAT_EQ(SceneTools::GetBounds<FakeRenderer>(parent).min().x, -5.0f);

  // An own renderer with an x extent wins; one flat along x counts as none.
  auto* own = parent.AddComponent<FakeRenderer>();
  // Half-extent 0.5 around 0 ends at 0.5, so the child reaching x = 4 is left out once the
  // parent's own box counts.
  own->box = {Vector3(0, 0, 0), Vector3(0.5f, 9, 9)};
  EXPECT_EQ(SceneTools::GetBounds<FakeRenderer>(parent).max().x, 0.5f);
  // Only x decides: y and z keep their extents of 9, yet the result falls back to the children and
  // reaches 4 again.
  own->box = {Vector3(0, 0, 0), Vector3(0, 9, 9)};
  EXPECT_EQ(SceneTools::GetBounds<FakeRenderer>(parent).max().x, 4.0f);

  // Unlike GetBounds, this does not fall back to the object's position: the object stands at x =
  // -5, but the box stays at the origin.
  EXPECT_EQ(SceneTools::GetRenderBounds<FakeRenderer>(empty), engine::Bounds{}) << "zero box at the origin";
}

TEST_F(SceneToolsTest, LayersAndComponentHelpers) {
  GameObject& root = Create("Root");
  GameObject& hidden = Create("Hidden", &root.transform());
  GameObject& below = Create("Below", &hidden.transform());
  hidden.SetActive(false);
  SceneTools::SetLayerRecursively(root, 9);
  EXPECT_EQ(root.layer(), 9);
  EXPECT_EQ(below.layer(), 9) << "inactive descendants too";

  EXPECT_FALSE(GameObjectTools::HasComponent<Marker>(root));
  Marker* m = GameObjectTools::GetOrAddComponent<Marker>(root);
  // Has to return the existing instance; the count of two further down relies on the get-or-add
  // calls having created just one between them.
  EXPECT_EQ(GameObjectTools::GetOrAddComponent<Marker>(root), m);
  EXPECT_EQ(ComponentExtensions::GetOrAddComponent<Marker>(*m), m);
  EXPECT_TRUE(ComponentExtensions::HasComponent<Marker>(root.transform()));
  EXPECT_NE(ComponentExtensions::AddComponent<Marker>(*m), m) << "AddComponent always adds";
  EXPECT_EQ(root.GetComponents<Marker>().size(), 2u);

  // Root now carries two markers, and the lookup returns the one added first.
  EXPECT_EQ(SceneTools::FindWithComponent<Marker>("Root"), m);
  EXPECT_EQ(SceneTools::FindWithComponent<Marker>("Below"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(GameObjectTools::FindByRegex(std::regex("oo")), &root);
  // Below was never deactivated itself; it is inactive through its parent Hidden, and that is
  // enough to keep it out of the search.
  EXPECT_EQ(GameObjectTools::FindByRegex(std::regex("Below")), nullptr);
}

TEST_F(SceneToolsTest, ApplyToMaybeComponentSkipsWhatIsGone) {
  GameObject& g = Create("G");
  // The reference is kept beyond the object's destruction, so it must then read as gone instead of
  // leading to freed memory.
  engine::Ref<Marker> ref = g.AddComponent<Marker>();
  int runs = 0;
  SceneTools::ApplyToMaybeComponent(ref, [&](Marker&) { ++runs; });
  engine::Object::DestroyImmediate(&g);
  EXPECT_FALSE(SceneTools::ApplyToMaybeComponent(ref, [&](Marker&) { ++runs; }));
  // A plain null pointer is accepted as well and skipped in the same way, leaving the first call
  // as the one run counted.
  SceneTools::ApplyToMaybeComponent(static_cast<Marker*>(nullptr), [&](Marker&) { ++runs; });
  EXPECT_EQ(runs, 1);
}

}  // namespace

}  // namespace frostpick
