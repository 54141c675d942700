#include "game/effects/synthesised_music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace frostpick {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kChordSeconds = 2.4;
constexpr int kArpeggioPerChord = 8;

// A minor, F major, C major, G major: the notes of each chord in Hz, low to high.
constexpr std::array<std::array<double, 3>, 4> kChords{{
    {220.00, 261.63, 329.63},
    {174.61, 220.00, 261.63},
    {196.00, 261.63, 329.63},
    {196.00, 246.94, 293.66},
}};

// Adds a sine at `hz` from `start` for `length` seconds with a raised-cosine swell (a pad) or a fast
// attack and exponential fall (a pluck). The sine and the swell's cosine are turned on by one rotation
// per sample and the fall multiplied down, not worked out with sin, cos and exp for every sample: the
// loop is made as the game starts, and that took most of its first frame.
void AddNote(std::vector<float>& out, int rate, double start, double length, double hz, double gain, bool pluck) {
  const auto first = static_cast<size_t>(start * rate);
  const auto count = static_cast<size_t>(length * rate);
  const double dt = 1.0 / rate;
  const double toneStep = 2 * kPi * hz * dt, swellStep = 2 * kPi * dt / length;
  const double toneCos = std::cos(toneStep), toneSin = std::sin(toneStep);
  const double swellCos = std::cos(swellStep), swellSin = std::sin(swellStep);
  const double fall = std::exp(-5.0 * dt);
  double sine = 0, cosine = 1;             // of 2 pi hz t
  double swellS = 0, swellC = 1;           // of 2 pi u
  double decay = 1;                        // exp(-5 t)
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) * dt;
    const double envelope = pluck ? std::min(1.0, t * 200) * decay * (1 - t / length) : 0.5 - 0.5 * swellC;
    out[first + i] += static_cast<float>(gain * envelope * sine);
    const double s = sine * toneCos + cosine * toneSin;
    cosine = cosine * toneCos - sine * toneSin;
    sine = s;
    const double ss = swellS * swellCos + swellC * swellSin;
    swellC = swellC * swellCos - swellS * swellSin;
    swellS = ss;
    decay *= fall;
  }
}

}  // namespace

int MusicLoopFrames(int rate) { return static_cast<int>(kChordSeconds * kChords.size() * rate); }

std::vector<float> SynthesiseMusicLoop(int rate) {
  std::vector<float> out(static_cast<size_t>(MusicLoopFrames(rate)), 0.0f);
  for (size_t c = 0; c < kChords.size(); ++c) {
    const double start = kChordSeconds * static_cast<double>(c);
    for (double hz : kChords[c]) AddNote(out, rate, start, kChordSeconds, hz, 0.06, false);
    AddNote(out, rate, start, kChordSeconds, kChords[c][0] / 2, 0.07, false);
    const double step = kChordSeconds / kArpeggioPerChord;
    for (int k = 0; k < kArpeggioPerChord; ++k) {
      const double hz = kChords[c][static_cast<size_t>(k % 3)] * (k >= 3 ? 2.0 : 1.0);
      AddNote(out, rate, start + step * k, step * 1.8 > kChordSeconds - step * k ? kChordSeconds - step * k : step * 1.8, hz, 0.05,
              true);
    }
  }
  return out;
}

}  // namespace frostpick
