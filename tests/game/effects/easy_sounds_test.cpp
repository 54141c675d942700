/*
 * Plays named clips through audio sources placed under the component's own object, and parks each
 * source in a pool for its name once it has stopped. As the fixture shows, the definitions are
 * filled in before the first frame, and sounds are played after it. The tests cover reuse,
 * looping, volume and failed lookups.
 */
#include "game/effects/easy_sounds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

namespace frostpick {


namespace {

// Makes a mono clip of constant samples at 100 per second, so 0.2 s is 20 samples.
std::shared_ptr<engine::AudioClip> Clip(const char* name, double seconds) {
  const int frequency = 100;
  return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * frequency), 0.1f), 1,
                                   frequency);
}

class EasySoundsTest : public engine::testing::WorldTest {
 protected:
  EasySounds* sounds = nullptr;
  void SetUp() override {
    sounds = Create("Sounds").AddComponent<EasySounds>();
    sounds->clipDefinitions = {{"hit", Clip("short", 0.2), 64, ""}, {"twice", Clip("first", 0.2), 128, ""},
                               {"twice", Clip("second", 0.2), 128, ""}};
    Step();
  }
};

TEST_F(EasySoundsTest, PlayStartsAPlain2DPlayerAndParksItWhenItStops) {
  engine::AudioSource& a = sounds->Play("hit", 0.5f);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_EQ(a.volume, 0.5f);
  EXPECT_FALSE(a.loop);
  EXPECT_EQ(a.priority, 64);
  EXPECT_EQ(a.spatialBlend, 0);
  EXPECT_FALSE(a.playOnAwake);
  EXPECT_EQ(a.transform().parent(), &sounds->transform());
  EXPECT_EQ(sounds->PlayingCount(), 1);
  // Longer than the 0.2 s clip, so the source has stopped by itself and been parked.
  tw.StepSeconds(0.5);
  EXPECT_EQ(sounds->PlayingCount(), 0);
  EXPECT_EQ(sounds->PooledCount("hit"), 1);
  EXPECT_FALSE(a.gameObject().activeSelf());
  // The earlier play left this source at volume 0.5, so Play has to set the volume again on reuse.
  EXPECT_EQ(&sounds->Play("hit"), &a);  // reused, at full volume again
  EXPECT_EQ(a.volume, 1);
}

TEST_F(EasySoundsTest, ALoopingSoundStaysUntilStopped) {
  engine::AudioSource& loop = sounds->Play("hit", 1, true);
  tw.StepSeconds(1);
  EXPECT_EQ(sounds->PlayingCount(), 1);
  loop.Stop();
  // Stop only halts the source; the component notices and parks it during the next frame.
  Step();
  EXPECT_EQ(sounds->PlayingCount(), 0);
}

TEST_F(EasySoundsTest, RandomVolumeDuplicatesAndUnknownNames) {
  // Equal limits leave a single possible volume, which makes the random choice testable.
  EXPECT_EQ(sounds->PlayRandomVolume("hit", 0.3f, 0.3f).volume, 0.3f);
  EXPECT_EQ(sounds->Play("twice").clip->name(), "second");  // the later definition wins
  // Taken before the failing call to show that an unknown name throws without leaving a new child
  // behind.
  const int children = sounds->transform().childCount();
  try {
    sounds->Play("boom");
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "No sound exists: boom");
  }
  EXPECT_EQ(sounds->transform().childCount(), children);
  EXPECT_THROW(EasySounds::FindInstance("Nowhere"), std::invalid_argument);
  EXPECT_EQ(&EasySounds::FindInstance("Sounds"), sounds);
}

}  // namespace

}  // namespace frostpick
