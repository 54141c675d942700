/*
 * Checks what Instantiate makes of a live object tree, a prefab template and a single component.
 * The tests build or load a source, copy it and compare the copy with the source. References are
 * the centre of it: one that points inside the copied tree has to move to the copy, one that
 * points outside has to stay. The Probe journal shows when copied components wake, and Step runs
 * the frame in which they start.
 */
#include "engine/data/instantiate.h"

#include <gtest/gtest.h>

#include "engine/data/prefab_library.h"
#include "engine/data/record.h"
#include "tests/engine/data/content_fixture.h"

namespace engine {
namespace {

using fixtures::Everything;
using fixtures::Probe;

class InstantiateTest : public fixtures::ContentTest {};

TEST_F(InstantiateTest, CopyOfALiveTreeRemapsInternalReferencesKeepsExternalOnesAndResetsTheRest) {
  GameObject& outside = Create("Outside");
  GameObject& root = Create("Root");
  GameObject& child = Create("Child", &root.transform());
  child.SetActive(false);
  auto* e = root.AddComponent<Everything>();
  e->target = &child;
  e->anchor = &outside.transform();
  // One slot for each way a reference can go: into the tree, out of it, and null.
  e->targets = {&root, &outside, nullptr};
  e->inners[0].link = &child;
  e->amounts = {4, 5};
  e->runtimeOnly = 5;
  e->SetEnabled(false);
  auto* childProbe = child.AddComponent<Probe>();
  childProbe->peer = nullptr;

  GameObject& copy = Instantiate(root);
  EXPECT_EQ(copy.name(), "Root(Clone)");
  ASSERT_EQ(copy.children().size(), 1u);
  GameObject& copiedChild = *copy.children()[0];
  auto* c = copy.GetComponent<Everything>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, e);
  // Records leave references out, so the two texts can be equal although target and the links
  // differ between copy and original.
  EXPECT_EQ(ToJson(*c), ToJson(*e)) << "every serialized value copied";
  EXPECT_EQ(c->target.get(), &copiedChild) << "inside the copied tree: the copy";
  EXPECT_EQ(c->inners[0].link.get(), &copiedChild) << "inside a record in a list too";
  EXPECT_EQ(c->anchor.get(), &outside.transform()) << "outside the tree: kept";
  EXPECT_EQ(c->targets[0].get(), &copy);
  EXPECT_EQ(c->targets[1].get(), &outside);
  EXPECT_FALSE(c->targets[2]);
  EXPECT_EQ(c->runtimeOnly, 0) << "fields that are not serialized keep their constructed defaults";
  EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(copiedChild.activeSelf());
  EXPECT_EQ(e->target.get(), &child) << "the original is untouched";
}

TEST_F(InstantiateTest, CopyOfATemplateWakesAtOnceAndStartsNextFrame) {
  Prefab crate = LoadPrefab("Crate");
  ASSERT_TRUE(crate);
  GameObject& parent = Create("Parent");
  // With the parent away from the origin, a copy that kept the template's world placement would
  // show a local x of -10 instead of 0.
  parent.transform().SetPosition({10, 0, 0});
  GameObject& copy = Instantiate(*crate, &parent.transform());
  GameObject& lid = *copy.children()[0];
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_EQ(copy.transform().localPosition(), Vector3(0, 0.5f, 0)) << "local placement of the template kept";
  EXPECT_EQ(copy.GetComponent<Probe>()->peer.get(), lid.GetComponent<Probe>());
  EXPECT_EQ(lid.GetComponent<Probe>()->peer.get(), copy.GetComponent<Probe>());
  // The first Awake already sees its peer, so references are remapped before waking begins. The
  // parent gets both Awake and OnEnable before its child gets either.
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"Crate(Clone).Awake(5,peer=Lid)", "Crate(Clone).OnEnable(5,peer=Lid)",
                                                        "Lid.Awake(6,peer=Crate(Clone))", "Lid.OnEnable(6,peer=Crate(Clone))"}));
  EXPECT_FALSE(copy.GetComponent<Probe>()->started());
  Step();
  EXPECT_TRUE(copy.GetComponent<Probe>()->started());
  EXPECT_FALSE(crate->GetComponent<Probe>()->awoken()) << "the template stays asleep";
}

TEST_F(InstantiateTest, PlacementAndTheComponentOverload) {
  Prefab crate = LoadPrefab("Crate");
  GameObject& parent = Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  Quaternion turn = Euler(0, 45, 0);
  // Position and rotation are world values: under a parent at x 10 turned by 90 degrees they still
  // read back as given, within rounding.
  GameObject& placed = Instantiate(*crate, Vector3(1, 2, 3), turn, &parent.transform());
  EXPECT_NEAR(Distance(placed.transform().position(), Vector3(1, 2, 3)), 0, 1e-4);
  EXPECT_NEAR(Angle(placed.transform().rotation(), turn), 0, 1e-2);
  GameObject& root = Instantiate(*crate, Vector3(5, 0, 0), IdentityRotation());
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(root.scene(), &world().scenes().activeScene());

  const Probe& lidProbe = *crate->children()[0]->GetComponent<Probe>();
  // This overload copies the object that holds the component and returns the component's
  // counterpart. Just Lid is copied here, so the peer on Crate lies outside and stays on the
  // template.
  Probe* copy = Instantiate(lidProbe);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &lidProbe);
  EXPECT_EQ(copy->gameObject().name(), "Lid(Clone)");
  EXPECT_EQ(copy->value, 6);
  EXPECT_EQ(copy->peer.get(), crate->GetComponent<Probe>()) << "its peer was outside the copied object";
  Transform* t = Instantiate(lidProbe.transform());
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t, &lidProbe.transform());
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAnError) {
  struct Unregistered : MonoBehaviour {};
  GameObject& g = Create("G");
  g.AddComponent<Unregistered>();
  g.AddComponent<Probe>();
  GameObject& copy = Instantiate(g);
  EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
  EXPECT_NE(copy.GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "is not registered"));
  // The argument's counterpart was left out of the copy, so there is nothing to return but null.
  EXPECT_EQ(Instantiate(*g.GetComponent<Unregistered>()), nullptr);
}

}  // namespace
}  // namespace engine
