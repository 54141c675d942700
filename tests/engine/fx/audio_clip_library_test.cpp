/*
 * Checks how AudioClipLibrary answers a name, either with a clip registered from code or with a
 * .wav loaded from the audio folder under the content directory. Both the library and the content
 * directory are static state shared by the whole process, so the fixture points them at a
 * temporary folder before a test and resets them afterwards.
 */
#include "engine/fx/audio_clip_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/content_directory.h"
#include "tests/support/temp_path.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class AudioClipLibraryTest : public testing::WorldTest {
 protected:
  std::filesystem::path folder_ = testing::UniqueTempPath("clip_library");
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "audio");
    SetContentDirectory(folder_);
    AudioClipLibrary::Clear();
  }
  void TearDown() override {
    // The cached clips and the content path go before the folder does, so a later test can neither
    // find a clip from here nor look in a deleted folder.
    AudioClipLibrary::Clear();
    SetContentDirectory({});
    std::filesystem::remove_all(folder_);
  }
};

TEST_F(AudioClipLibraryTest, RegisteredClipsComeFirstThenWavFilesLoadedOnce) {
  auto synth = AudioClip::Create("Chime", std::vector<float>(10, 0.5f), 1, 100);
  ASSERT_TRUE(AudioClipLibrary::Register("Chime", synth));
  EXPECT_EQ(AudioClipLibrary::Get("Chime"), synth);

  // 20 values over 2 channels make the 10 samples per channel expected below.
  ASSERT_TRUE(AudioClip::Create("Hit", std::vector<float>(20, 0.25f), 2, 100)->SaveWav((folder_ / "audio" / "Hit.wav").string()));
  // A file on disk does not count as present until Get has loaded it.
  EXPECT_FALSE(AudioClipLibrary::Has("Hit"));
  auto hit = AudioClipLibrary::Get("Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->channels(), 2);
  EXPECT_EQ(hit->samples(), 10);
  // With the file gone, the same pointer can only come from memory.
  std::filesystem::remove(folder_ / "audio" / "Hit.wav");
  EXPECT_EQ(AudioClipLibrary::Get("Hit"), hit) << "kept after the first load";
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(AudioClipLibraryTest, NamesThatAreNotPlainOrNotThereAreRefusedWithAnError) {
  struct Case {
    const char* name;
    const char* error;
  };
  const Case cases[] = {{"../Hit", "Audio clip name '../Hit' refused"},
                        {"sfx/Hit", "Audio clip name 'sfx/Hit' refused"},
                        {"", "Audio clip name '' refused"},
                        {"Missing", "No audio clip named 'Missing'"}};
  for (const Case& c : cases) {
    // Emptied for each case, so an earlier message cannot satisfy a later check.
    log().Clear();
    EXPECT_EQ(AudioClipLibrary::Get(c.name), nullptr) << c.name;
    EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, c.error)) << c.name;
  }
  EXPECT_FALSE(AudioClipLibrary::Register("a/b", AudioClip::Create("x", {0.0f}, 1, 10)));
  EXPECT_FALSE(AudioClipLibrary::Register("Empty", nullptr));
}

}  // namespace
}  // namespace engine
