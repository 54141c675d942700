/*
 * Checks that one seed fixes the results of every kind of draw in Random, and that taking an
 * entropy seed does not disturb them. The generator is shared static state, so each test seeds it
 * before comparing anything.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

// One of each kind of draw, so a kind that keeps its own state or skips the shared generator shows up.
std::vector<float> DrawOfEachKind() {
  std::vector<float> out;
  for (int i = 0; i < 8; ++i) {
    out.push_back(Random::Range(-3.0f, 5.0f));
    out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
    out.push_back(Random::value());
    const Vector3 in = Random::insideUnitSphere(), on = Random::onUnitSphere();
    const Vector2 disc = Random::insideUnitCircle();
    const Quaternion q = Random::rotationUniform();
    out.insert(out.end(), {in.x, in.y, in.z, on.x, on.y, on.z, disc.x, disc.y, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(RandomTest, ReseedingRepeatsTheWholeSequence) {
  Random::InitState(2024);
  const std::vector<float> first = DrawOfEachKind();
  const std::vector<float> second = DrawOfEachKind();
  EXPECT_NE(first, second);

  Random::InitState(2024);
  EXPECT_EQ(DrawOfEachKind(), first);
  // Matches only if the first batch also left the generator in the same state as before, not just
  // with the same values.
  EXPECT_EQ(DrawOfEachKind(), second);

  Random::InitState(2025);
  EXPECT_NE(DrawOfEachKind(), first);
}

TEST(RandomTest, EntropySeedsDifferAndLeaveTheSequenceAlone) {
  Random::InitState(7);
  const float expected = Random::value();
  Random::InitState(7);
  std::set<uint32_t> seeds;
  for (int i = 0; i < 4; ++i) seeds.insert(Random::EntropySeed());
  // Asks for two different values among four, so a chance repeat does not fail the test.
  EXPECT_GT(seeds.size(), 1u) << "every start of the game would play the same";
  EXPECT_EQ(Random::value(), expected);
}

}  // namespace
}  // namespace engine
