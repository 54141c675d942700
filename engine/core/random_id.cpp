#include "engine/core/random_id.h"

#include <random>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <pthread.h>
#endif

#include "engine/core/random.h"

namespace engine {
namespace {

std::mt19937_64 Seeded() {
  // Eight draws of the entropy source fill the seed, so two installations share a sequence only by
  // chance of 2^-256, not 2^-32.
  std::array<uint32_t, 8> seed{};
  for (uint32_t& s : seed) s = Random::EntropySeed();
  std::seed_seq sequence(seed.begin(), seed.end());
  return std::mt19937_64(sequence);
}

// Set in a child made by fork: it is a process of its own and must not repeat its parent's ids.
bool forked = false;

std::mt19937_64& Generator() {
  static std::mt19937_64 generator = [] {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    pthread_atfork(nullptr, nullptr, [] { forked = true; });
#endif
    return Seeded();
  }();
  if (forked) {
    forked = false;
    generator = Seeded();
  }
  return generator;
}

}  // namespace

RandomId RandomId::New() {
  RandomId id;
  for (std::size_t half = 0; half < 2; ++half) {
    const uint64_t bits = Generator()();
    for (std::size_t i = 0; i < 8; ++i) id.bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  id.bytes[6] = static_cast<uint8_t>((id.bytes[6] & 0x0f) | 0x40);  // version 4: random
  id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3f) | 0x80);  // the standard variant
  return id;
}

std::string RandomId::NewText() { return New().ToString(); }

void RandomId::WriteText(char* out) const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::size_t at = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out[at++] = '-';
    out[at++] = kDigits[bytes[i] >> 4];
    out[at++] = kDigits[bytes[i] & 0x0f];
  }
}

std::string RandomId::ToString() const {
  std::string text(kTextLength, '0');
  WriteText(text.data());
  return text;
}

}  // namespace engine
