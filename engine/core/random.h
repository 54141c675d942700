#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// One shared uniform generator for the whole process, seedable for repeatable runs.
class Random {
 public:
  static void InitState(uint32_t seed);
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
