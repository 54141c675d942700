/*
 * Checks sound clips made from samples in code, saved to and loaded from WAV files, or filled in
 * by a function on first use. Bad input gives a null clip and an error in the log, so the refusal
 * tests look at both. Files go into a temporary directory that is made and removed around each
 * test. The broken ones are built byte by byte by Wav and stored by Write before LoadWav sees
 * them.
 */
#include "engine/fx/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

class AudioClipTest : public ::testing::Test {
 protected:
  LogCapture log;
  // The process id keeps test processes running at the same time out of each other's files.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("frostpick_wav_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::string path = (dir / name).string();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the path is handed to LoadWav.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(AudioClipTest, CodeMadeClipKnowsItsShape) {
  // Samples of the two channels are interleaved: 44100 floats make 22050 frames, which at 44100
  // frames a second last 0.5 seconds. samples() counts frames, not floats.
  std::vector<float> stereo(2 * 22050, 0.0f);
  auto clip = AudioClip::Create("tone", stereo, 2, 44100);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->samples(), 22050);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);

  struct Case {
    size_t count;
    int channels, frequency;
    const char* message;
  };
  // The first case has 3 floats for 2 channels, which leaves half a frame; the others have a sound
  // count and one bad setting each.
  for (Case c : {Case{3, 2, 100, "3 samples are not a whole number of 2-channel frames"},
                 Case{4, 0, 100, "channels must be 1 to 8, not 0"},
                 Case{4, 1, 0, "frequency must be positive, not 0"}}) {
    EXPECT_EQ(AudioClip::Create("bad", std::vector<float>(c.count), c.channels, c.frequency), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, std::string("Audio clip \"bad\": ") + c.message)) << c.message;
  }
}

TEST_F(AudioClipTest, WavRoundTripKeepsShapeAndSamples) {
  std::vector<float> samples;
  for (int i = 0; i < 441; ++i) {
    float v = std::sin(static_cast<float>(i) * 0.1f);
    samples.push_back(v);
    // The right channel differs from the left, so swapped or merged channels would show.
    samples.push_back(i == 0 ? 1.0f : i == 1 ? -1.0f : -v * 0.5f);  // the extremes survive too
  }
  auto clip = AudioClip::Create("hit", samples, 2, 22050);
  std::string path = (dir / "hit.wav").string();
  ASSERT_TRUE(clip->SaveWav(path));
  auto back = AudioClip::LoadWav(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name(), "hit");
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 22050);
  ASSERT_EQ(back->samples(), 441);
  // Samples are stored in 16 bits, so they come back rounded. One step is about 1/32768, and
  // 1/16000 allows roughly two.
  for (size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(back->data()[i], samples[i], 1.0f / 16000) << i;
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A minimal PCM header with the fields a test wants to break.
std::vector<unsigned char> Wav(uint16_t format, uint16_t channels, uint16_t bits, uint32_t dataSize,
                               size_t dataBytesPresent) {
  std::vector<unsigned char> out;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
  };
  // WAV numbers are little-endian: the low byte goes first, here and in u32.
  auto u16 = [&](uint16_t v) { out.push_back(v & 0xFF), out.push_back(static_cast<unsigned char>(v >> 8)); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36, plus the data.
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(format);
  u16(channels);
  u32(8000);
  // Bytes per second, then bytes per frame: 16-bit mono gives 16000 and 2.
  u32(8000u * channels * bits / 8);
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(bits);
  tag("data");
  u32(dataSize);
  // The bytes really present are counted apart from the size claimed above, so a truncated file
  // can be made.
  out.insert(out.end(), dataBytesPresent, 0);
  return out;
}

TEST_F(AudioClipTest, BrokenWavFilesAreRefusedNamingFileAndFault) {
  struct Case {
    const char* file;
    std::vector<unsigned char> bytes;
    const char* message;
  };
  std::vector<unsigned char> noData = Wav(1, 1, 16, 0, 0);
  noData.resize(36);  // header and format chunk only
  // Each file has one fault to be named. In odd.wav a frame takes 2 channels times 2 bytes, so 6
  // bytes are one and a half frames; cut.wav claims 1000 bytes and holds 10.
  const Case cases[] = {
      {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE file"},
      {"float.wav", Wav(3, 1, 32, 8, 8), "format 3 is not supported (PCM only)"},
      {"eight.wav", Wav(1, 1, 8, 8, 8), "8-bit samples are not supported (16-bit PCM only)"},
      {"silent.wav", Wav(1, 0, 16, 8, 8), "0 channels are not supported"},
      {"cut.wav", Wav(1, 1, 16, 1000, 10), "chunk \"data\" claims 1000 bytes but only 10 remain (truncated file)"},
      {"odd.wav", Wav(1, 2, 16, 6, 6), "data chunk of 6 bytes is not a whole number of 2-channel 16-bit frames"},
      {"nodata.wav", noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    std::string path = Write(c.file, c.bytes);
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr) << c.file;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "WAV file " + path + ": " + c.message)) << c.file;
  }
  std::string missing = (dir / "missing.wav").string();
  EXPECT_EQ(AudioClip::LoadWav(missing), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "WAV file " + missing + ": cannot be read"));
}

// A clip made on use has its length at once and its samples only when read, made once; a maker that
// returns the wrong count is logged and its samples cut or padded, so a voice never reads past them.
TEST_F(AudioClipTest, AClipMadeOnUseIsMadeOnceWhenFirstRead) {
  int made = 0;
  // 4 frames of 2 channels need 8 floats, but the maker returns 3. At 100 frames a second the clip
  // lasts 0.04 seconds.
  auto clip = AudioClip::CreateMadeOnUse("loop", 4, 2, 100, [&made] {
    ++made;
    return std::vector<float>{0.5f, -0.5f, 0.25f};
  });
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 0.04f);
  // Asking for the frame count and length must not have run the maker.
  EXPECT_EQ(made, 0);
  // This first read runs the maker. Index 2 is the last value it returned, index 7 is padding, and
  // the count stays at 1 over all three reads.
  ASSERT_EQ(clip->data().size(), 8u);
  EXPECT_EQ(clip->data()[2], 0.25f);
  EXPECT_EQ(clip->data()[7], 0.0f);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Audio clip \"loop\": made 3 samples instead of 8"));
  // A bad shape is refused at creation, here zero channels and then a negative frame count,
  // without waiting for the first read.
  EXPECT_EQ(AudioClip::CreateMadeOnUse("bad", 4, 0, 100, [] { return std::vector<float>{}; }), nullptr);
  EXPECT_EQ(AudioClip::CreateMadeOnUse("bad", -1, 1, 100, [] { return std::vector<float>{}; }), nullptr);
}

}  // namespace
}  // namespace engine
