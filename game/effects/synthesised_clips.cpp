#include "game/effects/synthesised_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/fx/audio_clip_library.h"
#include "game/effects/synthesised_music.h"

namespace frostpick {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

// A sine that glides from f0 to f1 Hz under an exponential decay of `decay` per second, added in.
void AddTone(std::vector<float>& out, double start, double seconds, double f0, double f1, double gain, double decay) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  double phase = 0;
  // A tone that would run past the end of the buffer is cut off there, so the buffer alone sets
  // the clip's length.
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 + (f1 - f0) * (t / seconds);
    // Phase is summed sample by sample because the frequency changes. Using sin(kTau * f * t)
    // would glide twice as far: 2400 to 1700 Hz would end at 1000 Hz.
    phase += kTau * f / kRate;
    const double attack = std::min(1.0, t / 0.004);  // no click at the onset
    out[first + i] += static_cast<float>(gain * attack * std::exp(-decay * t) * std::sin(phase));
  }
}

// Deterministic white noise under a fast decay: the crack of a strike.
void AddNoise(std::vector<float>& out, double seconds, double gain, double decay) {
  // The fixed seed makes the noise repeat exactly on each call.
  uint32_t state = 0x9e3779b9u;
  const size_t count = std::min(out.size(), static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones of such a generator, and maps the other 24 to -1
    // up to just under 1; 2^23 gives 0.
    const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    out[i] += static_cast<float>(gain * std::exp(-decay * static_cast<double>(i) / kRate) * white);
  }
}

}  // namespace

std::shared_ptr<engine::AudioClip> SynthesiseClip(std::string_view name) {
  std::vector<float> s;
  if (name == "ice-hit") {
    s = Silence(0.18);
    AddNoise(s, 0.05, 0.5, 90);
    AddTone(s, 0, 0.18, 2400, 1700, 0.35, 22);
    AddTone(s, 0, 0.18, 3600, 3100, 0.15, 30);
  } else if (name == "pickup") {
    s = Silence(0.12);
    AddTone(s, 0, 0.06, 880, 900, 0.35, 20);
    AddTone(s, 0.05, 0.07, 1320, 1360, 0.35, 25);
  } else if (name == "build") {
    s = Silence(0.15);
    AddTone(s, 0, 0.15, 180, 90, 0.6, 28);
    AddNoise(s, 0.02, 0.15, 200);
  } else if (name == "complete") {
    s = Silence(0.6);
    AddTone(s, 0.0, 0.3, 523, 523, 0.3, 6);
    AddTone(s, 0.12, 0.3, 659, 659, 0.3, 6);
    AddTone(s, 0.24, 0.36, 784, 784, 0.35, 5);
  } else if (name == "coins") {  // a sale: a bright shower of small bells
    s = Silence(0.45);
    for (int i = 0; i < 5; ++i) AddTone(s, 0.06 * i, 0.2, 1760 + 220 * (i % 3), 1800 + 220 * (i % 3), 0.22, 18);
  } else if (name == "chime") {  // an upgrade: a rising fifth that rings
    s = Silence(0.7);
    AddTone(s, 0.0, 0.5, 659, 659, 0.3, 5);
    AddTone(s, 0.1, 0.6, 988, 988, 0.3, 4);
    AddTone(s, 0.1, 0.6, 1976, 1976, 0.08, 6);
  } else if (name == "click") {  // a button: short and soft, heard under everything
    s = Silence(0.05);
    AddTone(s, 0, 0.05, 1200, 900, 0.25, 80);
  } else if (name == "music") {
    s = SynthesiseMusicLoop(kRate);
  } else {
    return nullptr;
  }
  return engine::AudioClip::Create(std::string(name), std::move(s), 1, kRate);
}

void RegisterSynthesisedClips() {
  for (const char* name : {"ice-hit", "pickup", "build", "complete", "coins", "chime", "click"})
    engine::AudioClipLibrary::Register(name, SynthesiseClip(name));
  // The loop is long: made when it is first heard, never in a run without an audio device.
  engine::AudioClipLibrary::Register(
      "music", engine::AudioClip::CreateMadeOnUse("music", MusicLoopFrames(kRate), 1, kRate, [] { return SynthesiseMusicLoop(kRate); }));
}

}  // namespace frostpick
