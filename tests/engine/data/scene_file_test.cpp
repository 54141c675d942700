/*
 * Checks how scene and prefab files become object trees. Some tests load whole scenes through the
 * world's scene manager and look at the result, the wake order and what a refused file leaves
 * behind. Others pass JSON text straight to LoadContentText, which returns either roots or an
 * error naming the file, the object path and the field. Prefabs named in a file come from
 * PrefabLibrary, which keeps one sleeping template per prefab and reports its own errors. The
 * Probe journal records what woke and in which order.
 */
#include "engine/data/internal/scene_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/scene.h"
#include "engine/data/prefab_library.h"
#include "tests/engine/data/content_fixture.h"
#include "tests/support/temp_path.h"

namespace engine {
namespace {

using fixtures::Everything;
using fixtures::Probe;

class SceneFileTest : public fixtures::ContentTest {
 protected:
  // Looks for a root by name in the Fixture scene, then follows path down from it. Returns null if
  // the scene isn't loaded or nothing matches; the first root with the name decides, so a path
  // missing under it is not tried under another.
  GameObject* Find(std::string_view root, std::string_view path = {}) {
    Scene* s = world().scenes().GetSceneByName("Fixture");
    if (!s) return nullptr;
    for (GameObject* g : s->GetRootGameObjects())
      if (g->name() == root) {
        if (path.empty()) return g;
        Transform* t = g->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
      }
    return nullptr;
  }
};

TEST_F(SceneFileTest, FixtureSceneLoadsAndWiresReferencesAndPrefabInstances) {
  // No Step follows before the checks: the scene is complete as soon as LoadScene returns.
  world().scenes().LoadScene("Fixture");
  ASSERT_EQ(log().Count(LogLevel::Error), 0) << log().entries().front().text;
  GameObject* player = Find("Player");
  GameObject* bag = Find("Player", "Bag");
  GameObject* stand = Find("Stand");
  GameObject* crate = Find("Stand", "Crate 1");
  GameObject* lid = Find("Stand", "Crate 1/Lid");
  GameObject* top = Find("Stand", "Shelf/Top");
  // Stops here if one is missing, because the checks below dereference them.
  ASSERT_TRUE(player && bag && stand && crate && lid && top);

  EXPECT_EQ(player->layer(), 8);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_FALSE(bag->activeSelf());

  auto* e = player->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->count, 12);
  EXPECT_EQ(e->resource, fixtures::Resource::ICEBLOCK);
  EXPECT_EQ(e->amounts, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(e->label, "ice \"cube\"") << "fields the file doesn't name keep their defaults";
  EXPECT_EQ(e->target.get(), bag);
  EXPECT_EQ(e->anchor.get(), &stand->transform());
  ASSERT_EQ(e->targets.size(), 3u);
  EXPECT_EQ(e->targets[0].get(), player);
  EXPECT_FALSE(e->targets[1]);
  EXPECT_EQ(e->targets[2].get(), crate);
  EXPECT_EQ(e->inners[0].link.get(), bag) << "a reference inside a record in a list";
  ASSERT_TRUE(e->spawn);
  EXPECT_EQ(e->spawn.name(), "Crate");

  // The instance: the prefab's values, its own placement and overrides, internal wiring moved to the copy.
  EXPECT_EQ(crate->layer(), 9) << "the prefab's layer";
  // The template sits at (0, 0.5, 0); the instance gives x as 4, and y keeps the prefab's 0.5.
  EXPECT_EQ(crate->transform().localPosition(), Vector3(4, 0.5f, 0)) << "the instance moves x only";
  EXPECT_EQ(crate->GetComponent<Probe>()->value, 5);
  EXPECT_EQ(crate->GetComponent<Probe>()->peer.get(), lid->GetComponent<Probe>());
  // The prefab's own value here is 6; the instance overrides it with 60.
  EXPECT_EQ(lid->GetComponent<Probe>()->value, 60);
  EXPECT_EQ(lid->GetComponent<Probe>()->peer.get(), player->GetComponent<Probe>()) << "an override points outside";
  EXPECT_EQ(player->GetComponent<Probe>()->peer.get(), lid->GetComponent<Probe>()) << "a path into an instance";
  EXPECT_EQ(top->GetComponent<Probe>()->value, 7) << "a prefab inside a prefab with its own override";
  // spawn refers to the prefab itself and not to the copy of it placed in the scene.
  EXPECT_NE(e->spawn.get(), crate);
}

TEST_F(SceneFileTest, ObjectsWakeInFileOrderWithEveryFieldAlreadySet) {
  world().scenes().LoadScene("Fixture");
  std::vector<std::string> awake;
  // Drops the OnEnable lines, which would otherwise stand between the Awake lines.
  for (const std::string& line : Probe::Journal())
    if (line.find(".Awake") != std::string::npos) awake.push_back(line);
  // Parents wake before their children, one root after the other. Player wakes first and already
  // sees Lid, which wakes later, so references are set before waking begins. The two Lid lines are
  // different objects: 60 is the overridden one in Crate 1, 6 the one whose peer is Top.
  EXPECT_EQ(awake, (std::vector<std::string>{"Player.Awake(1,peer=Lid)", "Crate 1.Awake(5,peer=Lid)",
                                             "Lid.Awake(60,peer=Player)", "Top.Awake(7,peer=Lid)",
                                             "Lid.Awake(6,peer=Top)"}));
  // Cleared so that the five lines counted next come from this one frame: a Start for each Probe
  // that woke.
  Probe::Journal().clear();
  Step();
  EXPECT_EQ(Probe::Journal().size(), 5u) << "then every Start, in the first frame";
}

TEST_F(SceneFileTest, PrefabsLoadOnceAsTemplatesThatNeverWakeNorStart) {
  world().scenes().LoadScene("Fixture");
  PrefabLibrary& library = PrefabLibrary::Current();
  const size_t loaded = library.size();
  // The scene uses Crate both as an instance and as the value of spawn, and it still counts once.
  EXPECT_EQ(loaded, 2u) << "Crate and Shelf";
  const GameObject* crate = library.Find("Crate", nullptr);
  ASSERT_NE(crate, nullptr);
  world().scenes().LoadScene("Fixture");
  Step(3);
  EXPECT_EQ(library.size(), loaded);
  EXPECT_EQ(library.Find("Crate", nullptr), crate) << "the same template serves every load";
  EXPECT_FALSE(crate->activeInHierarchy());
  EXPECT_EQ(crate->scene(), nullptr);
  EXPECT_FALSE(crate->GetComponent<Probe>()->awoken());
  EXPECT_FALSE(crate->GetComponent<Probe>()->started());
  // The scene's instance is named Crate 1, so the name Crate could match just the template, which
  // the search does not see.
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
}

TEST_F(SceneFileTest, LoadsAdditivelyAndRefusesNamesThatAreNotPlain) {
  world().scenes().LoadScene("Fixture");
  world().scenes().LoadScene("Extra", LoadSceneMode::Additive);
  EXPECT_EQ(world().scenes().sceneCount(), 2);
  ASSERT_NE(GameObject::Find("Extra"), nullptr);
  world().scenes().LoadScene("../content/scenes/Extra");
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "no scene of that name is known"));
  // A plain load replaces the open scenes, so a count of two shows that the refused one unloaded
  // nothing either.
  EXPECT_EQ(world().scenes().sceneCount(), 2);
}

TEST_F(SceneFileTest, ABadFileIsRefusedAsAWholeWithOneError) {
  world().scenes().LoadScene("Extra");
  // Counted with Extra open and before the bad load, so objects built from Bad.json and not
  // destroyed would raise it.
  const size_t objectsBefore = ObjectTable::LiveCount();
  Probe::Journal().clear();
  world().scenes().LoadScene("Bad");
  ASSERT_EQ(log().Count(LogLevel::Error), 1);
  const std::string& text = log().entries().back().text;
  EXPECT_NE(text.find("Bad.json: object 'Wrong', field 'Probe.value': expected a 32-bit integer"), std::string::npos)
      << text;
  EXPECT_EQ(world().scenes().GetSceneByName("Bad"), nullptr);
  EXPECT_NE(world().scenes().GetSceneByName("Extra"), nullptr) << "a refused single load unloads nothing";
  EXPECT_TRUE(Probe::Journal().empty()) << "nothing of the file woke";
  EXPECT_EQ(ObjectTable::LiveCount(), objectsBefore) << "nothing of the file is left";
}

TEST_F(SceneFileTest, TableOfBadFiles) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Paths in the messages join names from the root with a slash, as in A/B, and an instance
  // without a name goes by its prefab's name, such as Crate. List elements carry their index, so
  // the 3 in targets is reported at targets[1]. The first text has 13 characters, so the parse
  // error at column 14 is just past its end.
  const Case cases[] = {
      {R"({"objects": [)", "bad.json: not JSON: parse error at line 1, column 14"},
      {R"([])", "bad.json: a scene file holds an object"},
      {R"({"roots": []})", "bad.json: field 'roots': unknown member"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A', field 'colour': unknown member"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "object 'A', field 'components[0].type': unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"valu": 1}}]}]}]})",
       "object 'A/B', field 'Probe.valu': unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"value": "x"}}]}]})",
       "object 'A', field 'Probe.value': expected a 32-bit integer, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": 1e10}}]}]})",
       "field 'Everything.count': 10000000000.0 is out of range for a 32-bit integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"v3": {"q": 1}}}]}]})",
       "field 'Everything.v3.q': unknown member of a 3D vector"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"peer": "A/Nobody"}}]}]})",
       "object 'A', field 'Probe.peer': no object at 'A/Nobody' in this file"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"peer": "B"}}]}, {"name": "B"}]})",
       "field 'Probe.peer': 'B' has no component for a reference to engine::fixtures::Probe"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"targets": ["A", 3]}}]}]})",
       "field 'Everything.targets[1]': expected a path to an object (or null), got an integer"},
      {R"({"objects": [{"prefab": "Nope"}]})", "object 'Nope', field 'prefab': no prefab named 'Nope'"},
      {R"({"objects": [{"prefab": "../scenes/Fixture"}]})", "field 'prefab': no prefab can be named '../scenes/Fixture'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"spawn": "Nope"}}]}]})",
       "object 'A', field 'Everything.spawn': no prefab named 'Nope'"},
      {R"({"objects": [{"prefab": "Broken"}]})",
       "field 'prefab': prefab 'Broken' was refused: "},
      {R"({"objects": [{"prefab": "Loop"}]})", "the prefab contains itself"},
      {R"({"objects": [{"prefab": "Crate", "overrides": {"Nope": {"Probe": {}}}}]})",
       "object 'Crate', field 'overrides': the prefab has no object at 'Nope'"},
      {R"({"objects": [{"prefab": "Crate", "overrides": {"Lid": {"Everything": {}}}}]})",
       "object 'Crate/Lid', field 'Everything': the object has no component of type 'Everything'"},
      {R"({"objects": [{"prefab": "Crate", "overrides": {"": {"Probe": {"peer": "Crate/Lidd"}}}}]})",
       "object 'Crate', field 'Probe.peer': no object at 'Crate/Lidd'"},
      {R"({"objects": [{"name": "A", "overrides": {}}]})", "only a prefab instance has overrides"},
      {R"({"objects": [{"name": "A", "layer": "Nope"}]})", "object 'A', field 'layer': no layer is named 'Nope'"},
      {R"({"objects": [{"name": "A", "transform": {"position": {"x": "1"}}}]})",
       "object 'A', field 'transform.position.x': expected a number, got a string"},
      {R"({"objects": [{"name": "A", "transform": {"spin": {}}}]})", "field 'transform.spin': unknown member"},
      {R"({"objects": [{"name": "A", "active": "yes"}]})", "object 'A', field 'active': expected a boolean"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": 0}]}]})",
       "field 'Probe.enabled': expected a boolean"},
  };
  for (const Case& c : cases) {
    LoadedTrees trees = LoadContentText(c.text, "bad.json", ContentFileKind::Scene, PrefabLibrary::Current());
    ASSERT_TRUE(trees.error.has_value()) << c.text;
    EXPECT_TRUE(trees.roots.empty());
    EXPECT_NE(trees.error->Text().find(c.error), std::string::npos) << c.text << "\n gave: " << trees.error->Text();
  }
  // Asks for the refused prefab directly: this error names Broken.json and the object inside it,
  // where the scene's error points at the prefab field of the instance.
  ContentError broken;
  EXPECT_EQ(PrefabLibrary::Current().Find("Broken", &broken), nullptr);
  EXPECT_NE(broken.Text().find("Broken.json: object 'Broken/Inside', field 'Probe.value'"), std::string::npos)
      << broken.Text();
  EXPECT_TRUE(Probe::Journal().empty());
}

// Nested children, deep enough to run a recursive builder off the stack: refused at the limit with the
// file and the path of the object where it was crossed, under ASan too. A prefab instance counts with its
// own tree.
TEST_F(SceneFileTest, NestingIsLimitedWithAnErrorNamingFileAndPath) {
  // Puts innermost inside the given number of objects named N, one within the other, so it stands
  // at depth levels + 1: with 2 levels, Leaf would be at N/N/Leaf. The text is built by loops, so
  // the helper itself doesn't recurse.
  auto nested = [](size_t levels, const std::string& innermost) {
    std::string text = R"({"objects": [)";
    for (size_t i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += innermost;
    for (size_t i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
  };
  // kMaxObjectDepth names in a row: the deepest object still allowed, and the parent of the first
  // one over the limit. The error is placed there both for 20000 levels and for the limit itself,
  // where Leaf is the one too many.
  std::string limitPath = "N";
  for (size_t i = 1; i < kMaxObjectDepth; ++i) limitPath += "/N";
  for (size_t levels : {size_t{20000}, kMaxObjectDepth}) {
    LoadedTrees trees = LoadContentText(nested(levels, R"({"name": "Leaf"})"), "deep.json", ContentFileKind::Scene,
                                        PrefabLibrary::Current());
    ASSERT_TRUE(trees.error) << levels;
    EXPECT_TRUE(trees.roots.empty());
    EXPECT_EQ(trees.error->file, "deep.json");
    EXPECT_EQ(trees.error->objectPath, limitPath);
    EXPECT_NE(trees.error->Text().find("nested more than 128 deep"), std::string::npos) << trees.error->Text();
  }
  // One level fewer puts Leaf exactly at the limit, which is allowed.
  EXPECT_FALSE(LoadContentText(nested(kMaxObjectDepth - 1, R"({"name": "Leaf"})"), "deep.json",
                               ContentFileKind::Scene, PrefabLibrary::Current())
                   .error);
  // Shelf's root takes the last allowed depth, as Leaf did, but its child Top goes one over, so
  // the instance is refused although the file's own nesting fits.
  LoadedTrees viaPrefab = LoadContentText(nested(kMaxObjectDepth - 1, R"({"prefab": "Shelf"})"), "deep.json",
                                          ContentFileKind::Scene, PrefabLibrary::Current());
  ASSERT_TRUE(viaPrefab.error);
  EXPECT_EQ(viaPrefab.error->field, "prefab");
}

TEST_F(SceneFileTest, AnOverrideMayNameABaseTypeOfTheComponent) {
  std::filesystem::path folder = testing::UniqueTempPath("data_override");
  std::filesystem::create_directories(folder / "prefabs");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before a prefab lookup reads it.
  std::ofstream(folder / "prefabs" / "Cold.json") << R"({"name": "Cold", "components": [{"type": "Fridge"}]})";
  SetContentDirectory(folder);
  // Building is the base class of Fridge. The override reaches the Fridge through that name, and
  // resourceStoredInFridge, which Fridge adds itself, is accepted in the same block.
  LoadedTrees trees = LoadContentText(
      R"({"objects": [{"prefab": "Cold", "overrides": {"": {"Building": {"resourceCost": 7, "resourceStoredInFridge": 3}}}}]})",
      "d.json", ContentFileKind::Scene, PrefabLibrary::Current());
  // Removed before the assertions, since a failed ASSERT returns at once and would leave the
  // folder behind; the trees are already built.
  std::filesystem::remove_all(folder);
  ASSERT_FALSE(trees.error) << trees.error->Text();
  auto* fridge = trees.roots[0]->GetComponent<fixtures::Fridge>();
  EXPECT_EQ(fridge->resourceCost, 7);
  EXPECT_EQ(fridge->resourceStoredInFridge, 3) << "read through the component's own class";
}

TEST_F(SceneFileTest, DisabledComponentsAndLayerNamesFromContent) {
  LoadedTrees trees = LoadContentText(
      R"({"objects": [{"name": "A", "layer": "Pickup", "components": [{"type": "Probe", "enabled": false}]}]})",
      "inline.json", ContentFileKind::Scene, PrefabLibrary::Current());
  ASSERT_FALSE(trees.error) << trees.error->Text();
  // Compared through NameToLayer, so the test doesn't fix the number that Pickup has.
  EXPECT_EQ(trees.roots[0]->layer(), Layers::NameToLayer("Pickup"));
  EXPECT_FALSE(trees.roots[0]->GetComponent<Probe>()->enabled());
  EXPECT_EQ(Layers::LayerToName(8), "Player");
}

}  // namespace
}  // namespace engine
