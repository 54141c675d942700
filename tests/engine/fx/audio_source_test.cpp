/*
 * Steps a test world in fixed frames and checks how an AudioSource moves through its clip. Play
 * puts the source in AudioSystem's list of playing sources, and reaching the end, Stop,
 * deactivation or destruction takes it out again. The tests therefore check the source's own state
 * and that list together. The last test covers which listener the system picks.
 */
#include "engine/fx/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/fx/audio_listener.h"
#include "engine/fx/audio_system.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary, so summed steps land on the clip's end without drift.
constexpr double kFrame = 0.125;

class AudioSourceTest : public testing::WorldTest {
 protected:
  // One second of mono silence at 100 Hz: short enough to step through, long enough to land between frames.
  std::shared_ptr<const AudioClip> second = AudioClip::Create("second", std::vector<float>(100), 1, 100);

  AudioSource& MakeSource(bool loop = false) {
    GameObject& g = Create("Sound");
    // The object is already active here, so the source wakes without a clip and stays silent until
    // a test calls Play.
    auto* s = g.AddComponent<AudioSource>();
    s->clip = second;
    s->loop = loop;
    return *s;
  }
  bool Listed(const AudioSource& s) {
    const auto& playing = world().Subsystem<AudioSystem>().playingSources();
    return std::find(playing.begin(), playing.end(), &s) != playing.end();
  }
};

TEST_F(AudioSourceTest, NonLoopingSourceStopsAfterTheClipLengthOfRealTime) {
  AudioSource& s = MakeSource();
  EXPECT_FALSE(s.isPlaying()) << "added before its clip was set: nothing to play on awake";
  Time::SetTimeScale(0);  // sound keeps real time: pausing the game does not hold it
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(Listed(s));
  // Seven steps reach 0.875 s, and the eighth below reaches the clip's full second, which stops
  // the source and rewinds its time to 0.
  tw.StepSeconds(0.875, kFrame);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.875f);
  Step(1, kFrame);
  EXPECT_FALSE(s.isPlaying()) << "the clip's second is over";
  EXPECT_FALSE(Listed(s));
  EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnAndWrapsUntilStopped) {
  AudioSource& s = MakeSource(true);
  s.Play();
  // 26 steps make three whole passes and 0.25 s of the fourth.
  tw.StepSeconds(3.25, kFrame);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25f, 1e-4f);
  s.loop = false;  // the current pass finishes, then it stops
  // 0.25 + 0.875 = 1.125 s, past the end of the pass that was under way when looping was turned
  // off.
  tw.StepSeconds(0.875, kFrame);
  EXPECT_FALSE(s.isPlaying());
  s.loop = true;
  s.Play();
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(Listed(s));
}

TEST_F(AudioSourceTest, PitchSetsThePaceAndPauseHoldsIt) {
  AudioSource& s = MakeSource();
  s.pitch = 2;
  s.Play();
  // Three steps at double pitch advance the clip by 3 × 0.125 × 2 = 0.75 s.
  tw.StepSeconds(0.375, kFrame);
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
  s.Pause();
  tw.StepSeconds(1, kFrame);
  // A paused source still counts as playing; only its position stands still.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
  s.UnPause();
  Step(1, kFrame);  // 0.75 + 2 × 0.125 reaches the end
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, RegistryFollowsDisableDestroyAndPlayOnAwake) {
  GameObject& g = Create("Pooled");
  // Inactive while it is set up, so the clip and loop flag are in place when the source first
  // wakes.
  g.SetActive(false);
  auto* s = g.AddComponent<AudioSource>();
  s->clip = second;
  s->loop = true;
  g.SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "play on awake";
  g.SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "deactivating stops it";
  EXPECT_FALSE(Listed(*s));
  g.SetActive(true);
  EXPECT_TRUE(Listed(*s)) << "and activating plays it again";
  // Destroyed while still playing: the system must not keep an entry for a source that no longer
  // exists.
  Object::DestroyImmediate(&g);
  EXPECT_TRUE(world().Subsystem<AudioSystem>().playingSources().empty());
}

TEST_F(AudioSourceTest, PlayWithoutClipOrWhileInactiveIsWarnedAndDoesNothing) {
  AudioSource& s = MakeSource();
  s.clip = nullptr;
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "AudioSource on \"Sound\" has no clip to play"));
  s.clip = second;
  s.gameObject().SetActive(false);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "cannot play while it is disabled"));
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilences) {
  AudioSource& s = MakeSource();
  EXPECT_EQ(s.priority, 128);
  EXPECT_FLOAT_EQ(s.spatialBlend, 0);
  s.volume = 1.5f;
  // The clamp shows in EffectiveVolume, the value that also takes mute into account.
  EXPECT_FLOAT_EQ(s.EffectiveVolume(), 1);
  s.volume = 0.25f;
  EXPECT_FLOAT_EQ(s.EffectiveVolume(), 0.25f);
  s.mute = true;
  EXPECT_FLOAT_EQ(s.EffectiveVolume(), 0);
}

TEST_F(AudioSourceTest, TheLatestEnabledListenerIsHeard) {
  auto* a = Create("A").AddComponent<AudioListener>();
  auto* b = Create("B").AddComponent<AudioListener>();
  AudioSystem& audio = world().Subsystem<AudioSystem>();
  EXPECT_EQ(audio.listener(), b);
  b->SetEnabled(false);
  EXPECT_EQ(audio.listener(), a);
  // The other listener is still disabled, so the system has none to fall back on.
  Object::DestroyImmediate(&a->gameObject());
  EXPECT_EQ(audio.listener(), nullptr);
}

}  // namespace
}  // namespace engine
