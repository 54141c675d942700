/*
 * Checks how data assets are loaded from JSON files, shared by name and refused when something in
 * them is wrong. Each test writes its own files into a temporary content folder, then loads them
 * through a scene, the AssetLibrary or LoadContentFile. Reflect lists the keys a type accepts, and
 * an asset field holds the name of another asset, so loading one file can pull in others. An error
 * in a file further down is quoted inside the error of the file that named it.
 */
#include "engine/data/asset_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/mono_behaviour.h"
#include "engine/core/scene.h"
#include "engine/data/content_directory.h"
#include "engine/data/internal/scene_file.h"
#include "engine/data/prefab_library.h"
#include "engine/data/reflection.h"
#include "tests/support/temp_path.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

struct Stage final : DataAsset {
  std::string scene;
  int32_t sites = 0;
  // A key that is not listed here is refused, while a listed key may be left out of the file and
  // the member keeps its default.
  static void Reflect(Fields<Stage>& f) { f.Field("scene", &Stage::scene).Field("sites", &Stage::sites); }
};
// Makes the type known under the name files give in "type"; an unknown name is refused, as in case
// C below.
ENGINE_DATA_ASSET(Stage)

struct Route final : DataAsset {
  // Written in JSON as a list of asset names, each of which has to name a Stage.
  std::vector<Asset<Stage>> stages;
  static void Reflect(Fields<Route>& f) { f.Field("stages", &Route::stages); }
};
ENGINE_DATA_ASSET(Route)

class RouteHolder final : public MonoBehaviour {
 public:
  static void Reflect(Fields<RouteHolder>& f) { f.Field("route", &RouteHolder::route); }
  Asset<Route> route;
};
ENGINE_COMPONENT(RouteHolder, MonoBehaviour)

// A content folder of its own per test, written by the test.
class DataAssetTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    // The folders must exist before Write is called: an ofstream creates no directories, and Write
    // would not report the failure.
    std::filesystem::create_directories(folder_ / "assets");
    std::filesystem::create_directories(folder_ / "scenes");
    SetContentDirectory(folder_);
    InstallContent(world());
  }
  void TearDown() override {
    // The setting is global, so it is cleared before the folder it points to disappears.
    SetContentDirectory({});
    std::filesystem::remove_all(folder_);
  }
  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it. An existing file is replaced, which the last step of the refusal test
    // relies on.
    std::ofstream(folder_ / relative) << text;
  }
  // Error texts name the full path, so expected messages are built from it.
  std::string File(const std::string& relative) const { return (folder_ / relative).string(); }

  std::filesystem::path folder_ = testing::UniqueTempPath("assets");
};

TEST_F(DataAssetTest, AssetsNameAssetsAndComponentsNameAssetsShared) {
  Write("assets/Lake.json", R"({"type": "Stage", "fields": {"scene": "Game", "sites": 3}})");
  Write("assets/Peak.json", R"({"type": "Stage", "fields": {"scene": "Peak", "sites": 5}})");
  // "Lake" is listed twice so that the first and third entries can be compared for being the same
  // object.
  Write("assets/Main.json", R"({"type": "Route", "fields": {"stages": ["Lake", "Peak", "Lake"]}})");
  Write("scenes/Yard.json", R"({"objects": [{"name": "Holder", "components": [
      {"type": "RouteHolder", "fields": {"route": "Main"}}]}]})");
  world().scenes().LoadScene("Yard");
  Step();
  // Stops here on a load error, since the lines below follow pointers that would then be null.
  ASSERT_EQ(log().Count(LogLevel::Error), 0);
  auto* holder = GameObject::Find("Holder")->GetComponent<RouteHolder>();
  ASSERT_TRUE(holder->route);
  EXPECT_EQ(holder->route.name(), "Main");
  ASSERT_EQ(holder->route->stages.size(), 3u);
  EXPECT_EQ(holder->route->stages[1]->scene, "Peak");
  EXPECT_EQ(holder->route->stages[1]->sites, 5);
  EXPECT_EQ(holder->route->stages[0].get(), holder->route->stages[2].get()) << "one asset per name";
  // Loading by name afterwards returns the object the scene already holds, not a second copy.
  EXPECT_EQ(AssetLibrary::Current().Load<Route>("Main").get(), holder->route.get());
  EXPECT_FALSE(AssetLibrary::Current().Load<Stage>("Main")) << "a Route is not a Stage";
}

// One table: a bad asset file, or a scene naming a bad asset, is refused whole with file, asset (or
// object) and field named.
TEST_F(DataAssetTest, BadFilesAreRefusedWholeNamingFileObjectAndField) {
  Write("assets/Lake.json", R"({"type": "Stage", "fields": {"scene": "Game"}})");
  struct Case {
    const char* asset;
    const char* text;
    std::string error;  // ContentError::Text() of the refusal
  };
  // The order matters: F names A, whose file is written by the first case. Case D has a good entry
  // first, so its error must point at index 1. In E the asset is requested again while it is still
  // loading, and the inner refusal is quoted after the outer one.
  const Case cases[] = {
      {"A", R"({"type": "Stage", "fields": {"sites": "three"}})",
       File("assets/A.json") + ": object 'A', field 'Stage.sites': expected a 32-bit integer, got a string"},
      {"B", R"({"type": "Stage", "fields": {"colour": 1}})",
       File("assets/B.json") + ": object 'B', field 'Stage.colour': unknown field"},
      {"C", R"({"type": "Nothing"})", File("assets/C.json") + ": object 'C', field 'type': unknown data asset type 'Nothing'"},
      {"D", R"({"type": "Route", "fields": {"stages": ["Lake", "Nowhere"]}})",
       File("assets/D.json") + ": object 'D', field 'Route.stages[1]': no data asset named 'Nowhere' (" +
           File("assets/Nowhere.json") + ")"},
      {"E", R"({"type": "Route", "fields": {"stages": ["E"]}})",
       File("assets/E.json") + ": object 'E', field 'Route.stages[0]': data asset 'E' was refused: " +
           File("assets/E.json") + ": object 'E': the data asset contains itself"},
      {"F", R"({"type": "Route", "fields": {"stages": ["A"]}})",
       File("assets/F.json") + ": object 'F', field 'Route.stages[0]': data asset 'A' was refused: " +
           File("assets/A.json") + ": object 'A', field 'Stage.sites': expected a 32-bit integer, got a string"},
      {"G", R"({"type": "Route", "fields": {"stages": ["F2"]}})", ""},  // filled below: a Route is no Stage
      {"H", R"({"type": "Stage", "size": 2})", File("assets/H.json") + ": object 'H', field 'size': unknown member (a data asset has \"type\" and \"fields\")"},
      {"I", R"([1, 2])", File("assets/I.json") + ": object 'I': a data asset file holds an object with \"type\" and \"fields\", got an array"},
  };
  // Written before the loop because G refers to it. It is valid without "fields", so G fails on
  // the type alone.
  Write("assets/F2.json", R"({"type": "Route"})");
  for (const Case& c : cases) {
    Write(std::string("assets/") + c.asset + ".json", c.text);
    // New for each case, so no text from an earlier refusal can satisfy the comparison.
    ContentError error;
    EXPECT_EQ(AssetLibrary::Current().Find(c.asset, &error), nullptr) << c.asset;
    std::string expected = c.error.empty() ? File("assets/G.json") +
                                                 ": object 'G', field 'Route.stages[0]': data asset 'F2' is a Route, not a Stage"
                                           : c.error;
    EXPECT_EQ(error.Text(), expected) << c.asset;
  }

  Write("scenes/Yard.json", R"({"objects": [{"name": "Holder", "components": [
      {"type": "RouteHolder", "fields": {"route": "Lake"}}]}]})");
  // Called directly rather than through LoadScene, because the result carries the error and its
  // text can be compared.
  LoadedTrees trees = LoadContentFile(folder_ / "scenes/Yard.json", ContentFileKind::Scene, PrefabLibrary::Current());
  ASSERT_TRUE(trees.error);
  // Holder itself is well formed, yet one bad field leaves no part of the scene behind.
  EXPECT_TRUE(trees.roots.empty());
  EXPECT_EQ(trees.error->Text(), File("scenes/Yard.json") +
                                     ": object 'Holder', field 'RouteHolder.route': data asset 'Lake' is a Stage, not a Route");

  // A refused file is read again once mended.
  Write("assets/A.json", R"({"type": "Stage", "fields": {"sites": 3}})");
  EXPECT_NE(AssetLibrary::Current().Find("A", nullptr), nullptr);
}

}  // namespace
}  // namespace engine
