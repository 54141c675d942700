/*
 * Checks how AudioFeed turns the playing sources of a world into voices for an audio backend. Each
 * Collect gathers the current voices with volume, loop flag and 16-bit samples, while converted
 * clips stay cached in the feed, so sources that share a clip share its samples.
 */
#include "engine/gl/audio_feed.h"

#include <gtest/gtest.h>

#include "engine/fx/audio_clip.h"
#include "engine/fx/audio_source.h"
#include "engine/fx/audio_system.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

class AudioFeedTest : public engine::testing::WorldTest {
 protected:
  AudioSource& AddSource(std::shared_ptr<AudioClip> clip, float volume = 1) {
    GameObject& g = Create("Speaker");
    auto* s = g.AddComponent<AudioSource>();
    // Silent until a test calls Play, so the number of voices is under the test's control.
    s->playOnAwake = false;
    s->clip = std::move(clip);
    s->volume = volume;
    return *s;
  }
  AudioFeed feed;
};

TEST_F(AudioFeedTest, PlayingSourcesBecomeVoicesWithPcm16) {
  auto clip = AudioClip::Create("beep", {0.0f, 0.5f, -1.0f, 2.0f}, 2, 22050);
  AudioSource& a = AddSource(clip, 0.5f);
  AudioSource& idle = AddSource(clip);
  (void)idle;
  a.loop = true;
  world().Subsystem<AudioSystem>().masterVolume = 0.8f;
  a.Play();

  const auto& voices = feed.Collect(world());
  ASSERT_EQ(voices.size(), 1u) << "only playing sources sound";
  const AudioVoice& v = voices[0];
  EXPECT_NE(v.voiceId, 0u);
  EXPECT_TRUE(v.loop);
  // Source volume times master volume: 0.5 × 0.8.
  EXPECT_FLOAT_EQ(v.volume, 0.4f);
  EXPECT_EQ(v.clip.channels, 2);
  EXPECT_EQ(v.clip.sampleRate, 22050);
  // Counts single values, not frames: two stereo frames make 4.
  ASSERT_EQ(v.clip.sampleCount, 4u);
  EXPECT_EQ(v.clip.samples[0], 0);
  // 0.5 × 32767 = 16383.5, rounded to 16384. Using 32767 for both signs is why -1 becomes -32767.
  EXPECT_EQ(v.clip.samples[1], 16384);
  EXPECT_EQ(v.clip.samples[2], -32767);
  EXPECT_EQ(v.clip.samples[3], 32767) << "out-of-range samples clamp";
}

TEST_F(AudioFeedTest, ReplayRestartsMuteSilencesAndClipsConvertOnce) {
  auto clip = AudioClip::Create("tick", std::vector<float>(100, 0.25f), 1, 44100);
  AudioSource& a = AddSource(clip);
  AudioSource& b = AddSource(clip);
  a.Play();
  b.Play();
  // Copied, because it is compared with the results of later Collect calls.
  const AudioVoice first = feed.Collect(world())[0];
  EXPECT_EQ(feed.cachedClips(), 1u) << "one clip shared by two sources";
  EXPECT_EQ(feed.Collect(world())[0].clip.samples, first.clip.samples) << "converted once";

  a.Play();
  // Play on a source that is already playing changes the serial, which is how a restart shows.
  EXPECT_NE(feed.Collect(world())[0].playSerial, first.playSerial);
  a.mute = true;
  // A muted source keeps its voice at volume 0; only stopping it removes the voice, leaving the
  // other source's.
  EXPECT_FLOAT_EQ(feed.Collect(world())[0].volume, 0);
  a.Stop();
  EXPECT_EQ(feed.Collect(world()).size(), 1u);
}

}  // namespace
}  // namespace engine::gl
