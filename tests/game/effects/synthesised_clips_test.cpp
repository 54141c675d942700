// The sounds made by code: registered by name for scene files, short, in range and not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

}  // namespace frostpick
