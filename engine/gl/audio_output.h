#pragma once
// Sound output through OpenAL. The caller lists, every frame, the voices that should be sounding; the
// output starts new ones, restarts replayed ones, follows volume changes and stops the ones no longer
// listed. Without an audio device every call is accepted and nothing is heard.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::gl {

// PCM16 samples, interleaved when stereo. The output copies them once per (clipId, version).
struct AudioClipData {
  uint64_t clipId = 0;  // 0 is not valid
  uint32_t version = 0;
  const int16_t* samples = nullptr;  // sampleCount values; must stay valid during Update
  size_t sampleCount = 0;
  int sampleRate = 44100;  // Hz
  int channels = 1;        // 1 or 2
};

struct AudioVoice {
  uint64_t voiceId = 0;     // identity of the source (e.g. the AudioSource's id); 0 is not valid
  uint32_t playSerial = 0;  // bump to start the clip again from its beginning
  AudioClipData clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
};

class AudioOutput {
 public:
  // Opens the default device. Where there is none, logs one information line and plays silently.
  static std::unique_ptr<AudioOutput> Open();
  // An output that never opens a device (headless runs, tests).
  static std::unique_ptr<AudioOutput> Silent();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool hasDevice() const;
  // The voices that should sound now. A voice not listed is stopped; a non-looping voice that has
  // finished stays silent until its playSerial changes. Bad clips (no samples, 0 or >2 channels, a
  // sample rate of 0) are logged once per clip version as errors and not played.
  void Update(const std::vector<AudioVoice>& voices);
  size_t voicesSounding() const;

 private:
  AudioOutput();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
