#pragma once
#include <vector>

namespace frostpick {

// The quiet music loop (the clip "music"): four soft chords of a slow minor progression, each held
// 2.4 s under a gentle plucked arpeggio, 9.6 s in all, mono at `rate` Hz. Every note fades in and out
// inside the loop, so its end runs into its start without a click. Peak level about 0.3.
std::vector<float> SynthesiseMusicLoop(int rate);
// Its length in frames at `rate`, without making it.
int MusicLoopFrames(int rate);

}  // namespace frostpick
