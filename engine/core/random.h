#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// One shared uniform generator for the whole process; game code draws from it through these calls.
// The program seeds it once at start-up: from entropy for a person playing, from a chosen or fixed
// seed for a run that must repeat. Until it is seeded it gives the draws of kDefaultSeed, so tests and
// tools that never seed it repeat too. Used from the frame loop's thread only.
//
// Nothing that must differ between players or installations (identifiers, salts) may come from here:
// a seeded run would hand every player the same value. Draw those from EntropySeed's source instead.
class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 0x5eed1234u;

  // Restarts the sequence: after the same seed the same calls give the same values.
  static void InitState(uint32_t seed);
  // A fresh seed from the operating system's entropy source (falls back to the clock where there is
  // none). Does not touch the shared generator.
  static uint32_t EntropySeed();

  // Inclusive of both ends.
  static float Range(float min, float max);
  // Exclusive of max; returns min when max <= min.
  static int Range(int min, int max);
  // In [0, 1].
  static float value();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotationUniform();
};

}  // namespace engine
