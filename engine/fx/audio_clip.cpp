/*
 * Turns 16-bit PCM WAV files and sample vectors made by code into float clips, and writes clips
 * back as WAV. LoadWav checks the file's structure and then ends in Create, so loaded and made
 * clips pass the same Valid check before the constructor divides by the channel count. A clip made
 * on use starts with a preset frame count and no samples; data() fills it once, and SaveWav reads
 * through data() too. Faults are logged and come back as nullptr or false.
 */
#include "engine/fx/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
// Marks a format chunk whose real sample format is stored further in; LoadWav reads it from there.
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Far beyond any game sound, but keeps a hostile header from asking for absurd memory.
constexpr int kMaxChannels = 8;

// WAV numbers are stored low byte first, and building them from bytes works on any host byte order
// and alignment. Bytes 0x44 0xAC give 0xAC44, which is 44100. The caller makes sure the bytes
// exist.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// Returns the null clip so that each check in LoadWav can log and leave in one statement.
std::shared_ptr<AudioClip> WavError(const std::string& path, const std::string& what) {
  Log::Error("WAV file " + path + ": " + what);
  return nullptr;
}

}  // namespace

// frames_ is worked out from data_, which is already filled because it is declared before frames_.
// 12 values at 2 channels give 6 frames. channels must not be 0, so callers run Valid first.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels))),
      channels_(channels),
      frequency_(frequency) {}

bool AudioClip::Valid(const std::string& name, size_t values, int channels, int frequency) {
  if (channels < 1 || channels > kMaxChannels) {
    Log::Error("Audio clip \"" + name + "\": channels must be 1 to " + std::to_string(kMaxChannels) + ", not " +
               std::to_string(channels));
    return false;
  }
  if (frequency < 1) {
    Log::Error("Audio clip \"" + name + "\": frequency must be positive, not " + std::to_string(frequency));
    return false;
  }
  // Divides by channels, so the channel check has to come first. 7 values at 2 channels leave a
  // remainder and are refused; 0 values pass as an empty clip. The frame count must also fit the
  // int that holds it.
  if (values % static_cast<size_t>(channels) != 0 || values / static_cast<size_t>(channels) > INT32_MAX) {
    Log::Error("Audio clip \"" + name + "\": " + std::to_string(values) + " samples are not a whole number of " +
               std::to_string(channels) + "-channel frames");
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
  if (!Valid(name, interleaved.size(), channels, frequency)) return nullptr;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateMadeOnUse(std::string name, int frames, int channels, int frequency,
                                                      std::function<std::vector<float>()> make) {
  // A negative count has to be caught here, before the cast to size_t below turns it into a huge
  // number.
  if (frames < 0 || !make) {
    Log::Error("Audio clip \"" + name + "\": needs a maker and a frame count of at least 0");
    return nullptr;
  }
  // The max only keeps the product meaningful for a bad channel count; Valid still receives the
  // real value and refuses it.
  if (!Valid(name, static_cast<size_t>(frames) * static_cast<size_t>(std::max(channels, 1)), channels, frequency))
    return nullptr;
  // The constructor counts 0 frames from the empty vector, so the known length is set afterwards.
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, frequency));
  clip->frames_ = frames;
  clip->make_ = std::move(make);
  return clip;
}

std::span<const float> AudioClip::data() const {
  if (make_) {
    // Readers that arrive during the first call wait until data_ is filled. Should the maker
    // throw, the flag stays unset and the next reader tries again.
    std::call_once(made_, [this] {
      std::vector<float> made = make_();
      const size_t want = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
      if (made.size() != want)
        Log::Error("Audio clip \"" + name_ + "\": made " + std::to_string(made.size()) + " samples instead of " +
                   std::to_string(want) + "; cut or padded with silence");
      // Keeps the data in step with samples(): for 100 stereo frames, 150 made values grow to 200
      // with 50 zeros.
      made.resize(want, 0.0f);
      data_ = std::move(made);
    });
  }
  return data_;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return WavError(path, "cannot be read (missing file?)");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return WavError(path, "not a RIFF/WAVE file");
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    size_t size = U32(chunk + 4);
    size_t body = at + 8;
    // The loop condition guarantees that body is within the file, so this subtraction cannot wrap
    // below zero.
    if (size > bytes.size() - body) {
      std::string tag(reinterpret_cast<const char*>(chunk), 4);
      return WavError(path, "chunk \"" + tag + "\" claims " + std::to_string(size) + " bytes but only " +
                                std::to_string(bytes.size() - body) + " remain (truncated file)");
    }
    // Format and data may come in either order and other chunks are skipped, so the values are
    // judged only after the walk.
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return WavError(path, "format chunk too short");
      const unsigned char* f = bytes.data() + body;
      format = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      bits = U16(f + 14);
      if (format == kFormatExtensible && size >= 26) format = U16(f + 24);  // the sub-format's tag
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = size;
    }
    // A 5-byte chunk advances by 6. If the last chunk lacks its pad byte, the position lands past
    // the end and the loop simply stops.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return WavError(path, "no format chunk");
  if (format != kFormatPcm) return WavError(path, "format " + std::to_string(format) + " is not supported (PCM only)");
  if (bits != 16) return WavError(path, std::to_string(bits) + "-bit samples are not supported (16-bit PCM only)");
  if (channels < 1 || channels > kMaxChannels)
    return WavError(path, std::to_string(channels) + " channels are not supported (1 to " +
                              std::to_string(kMaxChannels) + ")");
  // The upper bound also keeps the later cast of the rate to int lossless.
  if (rate < 1 || rate > 1'000'000) return WavError(path, "sample rate " + std::to_string(rate) + " Hz is not valid");
  if (!data) return WavError(path, "no data chunk");
  size_t frameBytes = 2u * channels;
  if (dataSize % frameBytes != 0)
    return WavError(path, "data chunk of " + std::to_string(dataSize) + " bytes is not a whole number of " +
                              std::to_string(channels) + "-channel 16-bit frames");
  std::vector<float> samples(dataSize / 2);
  // The int16_t cast restores the sign: 0x8000 becomes -32768 and so -1.0, while 0x7FFF becomes
  // just under 1.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(static_cast<int16_t>(U16(data + 2 * i))) / 32768.0f;
  std::string name = std::filesystem::path(path).stem().string();
  return Create(std::move(name), std::move(samples), channels, static_cast<int>(rate));
}

bool AudioClip::SaveWav(const std::string& path) const {
  const std::span<const float> samples = data();
  // Leaves space for the 44 header bytes, so every 32-bit size written below fits.
  if (samples.size() > (UINT32_MAX - 44) / 2) {
    Log::Error("WAV file " + path + ": clip \"" + name_ + "\" is too long for a WAV file");
    return false;
  }
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<uint16_t>(channels_));
  Put32(out, static_cast<uint32_t>(frequency_));
  // Bytes per second: 44100 Hz in stereo gives 44100 × 2 × 2 = 176400. The next field is the bytes
  // per frame.
  Put32(out, static_cast<uint32_t>(frequency_) * static_cast<uint32_t>(channels_) * 2);
  Put16(out, static_cast<uint16_t>(channels_ * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) {
    // NaN is replaced first because clamp would let it through, and lround has no defined result
    // for it.
    float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // Scale by 32767 on the way out so +1 fits; reading divides by 32768 (the usual asymmetric pair).
    auto v = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    Put16(out, static_cast<uint16_t>(v));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    Log::Error("WAV file " + path + ": cannot be written");
    return false;
  }
  return true;
}

}  // namespace engine
