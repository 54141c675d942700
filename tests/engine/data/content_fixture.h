/*
 * Provides a test base that installs content from a folder before each test and resets the global
 * settings afterwards.
 */
#pragma once
#include <filesystem>

#include "engine/core/layers.h"
#include "engine/data/content_directory.h"
#include "tests/engine/data/fixtures.h"
#include "tests/support/test_world.h"

namespace engine::fixtures {

// A world reading tests/engine/data/content.
class ContentTest : public testing::WorldTest {
 protected:
  static std::filesystem::path Folder() { return std::filesystem::path(__FILE__).parent_path() / "content"; }
  void SetUp() override {
    SetContentDirectory(Folder());
    InstallContent(world());
    // The journal is static, so entries from an earlier test would otherwise still be there.
    Probe::Journal().clear();
  }
  void TearDown() override {
    SetContentDirectory({});
    Layers::Reset();
  }
};

}  // namespace engine::fixtures
