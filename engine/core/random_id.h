#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// A random 128-bit identifier (the version-4 layout: 122 random bits), written in its usual text form,
// 8-4-4-4-12 lower-case hexadecimal digits: "3f2b8c1e-7d4a-4e0b-9c61-2a5f0e8d7b34".
//
// The bits come from a generator of their own, seeded once per process (a child made by fork again)
// from Random::EntropySeed's operating-system source, never from the shared seeded generator: a run
// with a fixed seed must not hand every player (or every run) the same identifiers, and drawing ids
// must not shift the game's own random sequence. Main thread only, like Random.
struct RandomId {
  static constexpr std::size_t kTextLength = 36;

  std::array<uint8_t, 16> bytes{};

  static RandomId New();
  // The text form of a new identifier.
  static std::string NewText();

  std::string ToString() const;
  // Writes the 36 characters (no terminator) to `out`.
  void WriteText(char* out) const;

  friend bool operator==(const RandomId&, const RandomId&) = default;
};

}  // namespace engine
