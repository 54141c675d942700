#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound data: interleaved float samples in [-1, 1]. Immutable after creation and shared by the
// sources that play it (hold it by shared_ptr; it lives as long as its last holder).
class AudioClip {
 public:
  // From samples made by code: `interleaved` holds frames of `channels` values at `frequency` Hz.
  // Refused (logged error naming the clip, nullptr) when channels or frequency is not positive or the
  // sample count is not a whole number of frames.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                           int frequency);
  // A clip whose samples are made by `make` when they are first read (data(), SaveWav), not now: its
  // length is known at once, so a source plays it for that long even where nothing ever reads it
  // (a run without an audio device), and making it costs the start nothing. `make` must return
  // `frames` × `channels` values; other counts are logged and cut or padded with silence. Refused as
  // Create refuses.
  static std::shared_ptr<AudioClip> CreateMadeOnUse(std::string name, int frames, int channels, int frequency,
                                                    std::function<std::vector<float>()> make);
  // Reads a PCM 16-bit WAV file (RIFF/WAVE, mono or more channels). Any fault is logged as an error
  // naming the file and what is wrong, and gives nullptr. The clip is named after the file's stem.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // Writes the clip as PCM 16-bit WAV (samples clamped to [-1, 1]). False, logged, when it fails.
  bool SaveWav(const std::string& path) const;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // Hz
  // Frames (one value per channel each), the engine's "samples" of a clip.
  int samples() const { return frames_; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }  // seconds
  // Interleaved. Safe from any thread (a clip made on use is made once, by the first reader).
  std::span<const float> data() const;

 private:
  AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
  static bool Valid(const std::string& name, size_t values, int channels, int frequency);
  std::string name_;
  mutable std::vector<float> data_;
  mutable std::function<std::vector<float>()> make_;
  mutable std::once_flag made_;
  int frames_ = 0;
  int channels_;
  int frequency_;
};

}  // namespace engine
