// The sounds made by code: registered by name for scene files, short, in range and not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fx/audio_clip_library.h"
#include "game/effects/synthesised_clips.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

class SynthesisedClipsTest : public engine::testing::WorldTest {};

TEST_F(SynthesisedClipsTest, EveryNamedClipIsRegisteredAudibleAndWithinRange) {
  RegisterSynthesisedClips();
  for (const char* name : {"ice-hit", "pickup", "build", "complete"}) {
    auto clip = engine::AudioClipLibrary::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->channels(), 1) << name;
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_LT(clip->length(), 1.0f) << name;
    float peak = 0;
    for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
  }
  EXPECT_EQ(SynthesiseClip("no-such-sound"), nullptr);
}

// The loop is made by turning oscillators sample by sample: it must still be the notes it describes
// (drift would detune it over its 9.6 s), worked out here directly with sin, cos and exp, and end
// where it starts, without a click.
TEST_F(SynthesisedClipsTest, TheMusicLoopIsItsNotesToTheLastSample) {
  RegisterSynthesisedClips();
  auto clip = engine::AudioClipLibrary::Get("music");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 9.6f, 1e-3f);
  const auto data = clip->data();
  ASSERT_EQ(data.size(), static_cast<size_t>(clip->samples()));
  const int rate = clip->frequency();
  std::vector<double> want(data.size(), 0.0);
  auto note = [&](double start, double length, double hz, double gain, bool pluck) {
    const auto first = static_cast<size_t>(start * rate);
    for (size_t k = 0; k < static_cast<size_t>(length * rate) && first + k < want.size(); ++k) {
      const double t = static_cast<double>(k) / rate, u = t / length;
      const double envelope = pluck ? std::min(1.0, t * 200) * std::exp(-5.0 * t) * (1 - u) : 0.5 - 0.5 * std::cos(2 * M_PI * u);
      want[first + k] += gain * envelope * std::sin(2 * M_PI * hz * t);
    }
  };
  const double chords[4][3] = {{220.00, 261.63, 329.63}, {174.61, 220.00, 261.63}, {196.00, 261.63, 329.63},
                               {196.00, 246.94, 293.66}};
  for (int c = 0; c < 4; ++c) {
    const double start = 2.4 * c, step = 0.3;
    for (double hz : chords[c]) note(start, 2.4, hz, 0.06, false);
    note(start, 2.4, chords[c][0] / 2, 0.07, false);
    for (int k = 0; k < 8; ++k)
      note(start + step * k, std::min(step * 1.8, 2.4 - step * k), chords[c][k % 3] * (k >= 3 ? 2.0 : 1.0), 0.05, true);
  }
  double worst = 0;
  for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::fabs(data[i] - want[i]));
  EXPECT_LT(worst, 1e-5);
  EXPECT_LT(std::fabs(data.back() - data.front()), 0.01f);
}

}  // namespace

}  // namespace frostpick
