#include "app/prefab_warmup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/data/content_directory.h"
#include "engine/data/prefab_library.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

class PrefabWarmupTest : public engine::testing::WorldTest {
 protected:
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("frostpick_warmup_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "prefabs");
    Write("Stone.json", R"({"name": "Stone", "children": [{"name": "Moss"}]})");
    Write("Broken.json", "{\"name\": ");
    Write("notes.txt", "not a prefab");
    engine::SetContentDirectory(folder_);
  }
  void TearDown() override {
    engine::SetContentDirectory({});
    std::filesystem::remove_all(folder_);
  }
  void Write(const char* name, const char* text) { std::ofstream(folder_ / "prefabs" / name) << text; }
};

// One prefab file per step, each once; a broken one stays quiet (its first real use logs it) and does
// not stop the rest.
TEST_F(PrefabWarmupTest, LoadsEachPrefabFileOncePerStepAndLeavesBrokenOnesToTheirUse) {
  PrefabWarmup warmup;
  auto& library = world().Subsystem<engine::PrefabLibrary>();
  warmup.Step(world());  // Broken, first by name
  EXPECT_EQ(library.size(), 0u);
  EXPECT_FALSE(warmup.done());
  warmup.Step(world());
  EXPECT_EQ(library.size(), 1u);
  EXPECT_TRUE(warmup.done());
  warmup.Step(world());
  EXPECT_EQ(library.size(), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace frostpick
