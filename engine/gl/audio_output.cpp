/*
 * Keeps OpenAL sources by voice id and buffers by clip id, and makes them match the voice list
 * given to each Update. A source is restarted only when its clip, version or play serial differs
 * from what it last started with; otherwise just gain and looping are refreshed. Sources missing
 * from the list are deleted at the end of the pass. A null context marks silent output: Update
 * then returns at once and both tables stay empty.
 */
#include "engine/gl/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine::gl {

struct AudioOutput::Impl {
  struct Buffer {
    ALuint id = 0;
    uint32_t version = 0;
    // False when the clip was rejected or its upload failed. The entry is kept, so the same
    // version is neither uploaded nor logged again.
    bool valid = false;
    uint64_t lastUsed = 0;
  };
  struct Source {
    ALuint id = 0;
    uint64_t clipId = 0;
    uint32_t clipVersion = 0;
    uint32_t playSerial = 0;
    // Update stamps this with the current frame for each voice it handles; a source with an older
    // stamp is deleted.
    uint64_t lastListed = 0;
  };
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<uint64_t, Buffer> buffers;
  std::unordered_map<uint64_t, Source> sources;
  uint64_t frame = 0;

  // Sources go before buffers because OpenAL refuses to delete a buffer still attached to one, and
  // both need the context, which is destroyed after them.
  ~Impl() {
    for (auto& [id, s] : sources) alDeleteSources(1, &s.id);
    for (auto& [id, b] : buffers)
      if (b.id) alDeleteBuffers(1, &b.id);
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  const Buffer& BufferFor(const AudioClipData& clip) {
    auto [it, inserted] = buffers.try_emplace(clip.clipId);
    Buffer& b = it->second;
    b.lastUsed = frame;
    if (!inserted && b.version == clip.version) return b;
    if (b.id) {
      // A buffer still queued on a source cannot be deleted; those sources restart on the new data.
      for (auto& [voice, source] : sources)
        if (source.clipId == clip.clipId) {
          alSourceStop(source.id);
          alSourcei(source.id, AL_BUFFER, 0);
          source.clipVersion = 0xFFFFFFFFu;
        }
      alDeleteBuffers(1, &b.id);
    }
    // This zeroes the id too, so a clip rejected below does not leave the name of a deleted buffer
    // for a later delete.
    b = {};
    b.version = clip.version;
    b.lastUsed = frame;
    const char* problem = !clip.samples || clip.sampleCount == 0 ? "has no samples"
                          : clip.channels != 1 && clip.channels != 2 ? "has a channel count other than 1 or 2"
                          : clip.sampleRate <= 0                     ? "has no sample rate"
                                                                     : nullptr;
    if (problem) {
      Log::Error("audio clip " + std::to_string(clip.clipId) + " (version " + std::to_string(clip.version) + ") " +
                 problem + "; not played");
      return b;
    }
    alGenBuffers(1, &b.id);
    // The size is in bytes and counts both channels: 1000 samples in total are 2000 bytes, mono or
    // stereo.
    alBufferData(b.id, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples,
                 static_cast<ALsizei>(clip.sampleCount * sizeof(int16_t)), clip.sampleRate);
    b.valid = alGetError() == AL_NO_ERROR;
    return b;
  }
};

AudioOutput::AudioOutput() : impl_(std::make_unique<Impl>()) {}
AudioOutput::~AudioOutput() = default;

std::unique_ptr<AudioOutput> AudioOutput::Silent() { return std::unique_ptr<AudioOutput>(new AudioOutput()); }

namespace {

// The sound libraries print their own diagnostics while probing for a device; the game says what
// matters in one line of its log instead. Runs before any other thread could be writing to stderr.
class QuietStderr {
 public:
  // Redirects the file descriptor rather than a C++ stream, so output from C libraries is silenced
  // as well. If dup or open fails, stderr stays as it was.
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open() {
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  Impl& impl = *out->impl_;
  {
    // The block ends the redirection before anything is logged below.
    QuietStderr quiet;
    impl.device = alcOpenDevice(nullptr);
    if (impl.device) impl.context = alcCreateContext(impl.device, nullptr);
  }
  if (!impl.context || !alcMakeContextCurrent(impl.context)) {
    if (impl.context) alcDestroyContext(impl.context);
    if (impl.device) alcCloseDevice(impl.device);
    // Both pointers are cleared so that ~Impl does not release them a second time and hasDevice
    // reports false.
    impl.context = nullptr;
    impl.device = nullptr;
    Log::Info("No audio device could be opened; playing silently");
  }
  return out;
}

bool AudioOutput::hasDevice() const { return impl_->context != nullptr; }

// Asks OpenAL for the state of each source, so a finished voice that is still listed does not
// count, while one playing at volume 0 does.
size_t AudioOutput::voicesSounding() const {
  size_t n = 0;
  for (const auto& [id, s] : impl_->sources) {
    ALint state = AL_STOPPED;
    alGetSourcei(s.id, AL_SOURCE_STATE, &state);
    n += state == AL_PLAYING;
  }
  return n;
}

void AudioOutput::Update(const std::vector<AudioVoice>& voices) {
  Impl& m = *impl_;
  if (!m.context) return;
  ++m.frame;
  for (const AudioVoice& v : voices) {
    if (v.voiceId == 0 || v.clip.clipId == 0) continue;
    // Must precede the restart test, because a new clip version detaches the old buffer from the
    // sources that use it.
    const Impl::Buffer& buffer = m.BufferFor(v.clip);
    auto [it, inserted] = m.sources.try_emplace(v.voiceId);
    Impl::Source& s = it->second;
    s.lastListed = m.frame;
    if (inserted) alGenSources(1, &s.id);
    alSourcef(s.id, AL_GAIN, std::clamp(v.volume, 0.0f, 1.0f));
    alSourcei(s.id, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    bool restart = inserted || s.clipId != v.clip.clipId || s.clipVersion != v.clip.version || s.playSerial != v.playSerial;
    if (!restart) continue;
    alSourceStop(s.id);
    alSourcei(s.id, AL_BUFFER, 0);
    s.clipId = v.clip.clipId;
    s.clipVersion = v.clip.version;
    s.playSerial = v.playSerial;
    // The source stays stopped and empty, but its clip and serial are already recorded, so the
    // next frame does not try again.
    if (!buffer.valid) continue;
    alSourcei(s.id, AL_BUFFER, static_cast<ALint>(buffer.id));
    alSourcePlay(s.id);
  }
  for (auto it = m.sources.begin(); it != m.sources.end();) {
    if (it->second.lastListed != m.frame) {
      alSourceStop(it->second.id);
      alDeleteSources(1, &it->second.id);
      it = m.sources.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
