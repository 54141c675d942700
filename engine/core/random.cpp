/*
 * Draws numbers, points and rotations from one Mersenne Twister that lives for the whole process.
 * Each draw advances that shared state, so changing how many draws a function makes, or their
 * order, shifts everything a seeded run gets afterwards. EntropySeed stands apart and leaves the
 * generator alone.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <random>

namespace engine {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine(Random::kDefaultSeed);
  return engine;
}

// [0, 1) with 24 bits, the precision of a float.
float Unit() { return static_cast<float>(Engine()() >> 8) * (1.0f / 16777216.0f); }

}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

uint32_t Random::EntropySeed() {
  try {
    std::random_device device;
    return device();
  } catch (const std::exception&) {
    // No entropy source on this system: the clock still gives every start its own seed.
    const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                       static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Folds the high half into the low one so that the cast does not discard it.
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
  }
}

// Dividing by 2^24 - 1 lets the largest draw reach exactly 1, which Unit never does. Angles use
// Unit, as 0 and a full turn would be the same direction.
float Random::value() { return static_cast<float>(Engine()() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The 64-bit difference cannot overflow, even across the full int range. For 3 to 6 the span is
  // 3, the draw 0 to 2 and the result 3 to 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(d(Engine())));
}

Vector3 Random::onUnitSphere() {
  // Equal slices of z cover equal areas of a sphere, so a uniform z spreads points evenly without
  // crowding the poles.
  float z = Range(-1.0f, 1.0f);
  float a = Unit() * 6.2831853f;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius: an eighth of the points belong within radius 0.5, and
// cbrt(0.125) is 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
  float a = Unit() * 6.2831853f;
  // The same for area: sqrt(0.25) puts a quarter of the points within half the radius.
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotationUniform() {
  // Shoemake's method: uniform over the rotation group.
  float u1 = value(), u2 = Unit() * 6.2831853f, u3 = Unit() * 6.2831853f;
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return glm::normalize(Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine
