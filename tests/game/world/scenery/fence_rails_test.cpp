#include "game/world/scenery/fence_rails.h"

#include <gtest/gtest.h>

#include <cmath>

namespace frostpick {
namespace {

using engine::Vector3;
using engine::Vector4;

// A section's corner in world units: through the section's own placement, then the box's scale
// (the box at the origin, unturned, as levels place their fences).
Vector3 World(const FenceRails::Section& s, const Vector3& box, const Vector3& local) {
  const Vector3 inBox = s.localPosition + s.localRotation * (s.localScale * local);
  return inBox * box;
}

TEST(FenceRailsTest, FillsTheBoxsLengthWithWholeSectionsOfTrueThicknessAndHeight) {
  struct Case {
    Vector3 box;
    size_t sections;
    Vector3 from, to;  // the fence's two ends on the box's floor, world units
  } cases[] = {
      {{24.8f, 1, 0.4f}, 4, {-12.4f, -0.5f, 0}, {12.4f, -0.5f, 0}},  // along x: 6.2 m sections
      {{0.4f, 1, 28.0f}, 5, {0, -0.5f, -14.0f}, {0, -0.5f, 14.0f}},  // along z: 5.6 m sections
      {{20.8f, 2, 0.4f}, 3, {-10.4f, -1.0f, 0}, {10.4f, -1.0f, 0}},  // a taller box: posts keep their height
      {{2.0f, 1, 0.4f}, 1, {-1.0f, -0.5f, 0}, {1.0f, -0.5f, 0}},     // shorter than a section: one, squeezed
  };
  for (const Case& c : cases) {
    const auto sections = FenceRails::Layout(c.box, 6.0f);
    ASSERT_EQ(sections.size(), c.sections) << c.box.x << "x" << c.box.z;
    const Vector3 along = glm::normalize(c.to - c.from);
    const float span = glm::length(c.to - c.from) / static_cast<float>(c.sections);
    for (size_t i = 0; i < sections.size(); ++i) {
      const auto& s = sections[i];
      const Vector3 start = World(s, c.box, {0, 0, 0});
      const Vector3 end = World(s, c.box, {6, 0, 0});
      const Vector3 want = c.from + along * (span * static_cast<float>(i));
      EXPECT_NEAR(glm::length(start - want), 0.0f, 1e-4f) << "section " << i << " starts where the last ended";
      EXPECT_NEAR(glm::length(end - (want + along * span)), 0.0f, 1e-4f) << "section " << i << " reaches the next";
      // Up and across stay a metre a metre: a post is as thick and tall in every box.
      EXPECT_NEAR(glm::length(World(s, c.box, {0, 1, 0}) - start), 1.0f, 1e-4f);
      EXPECT_NEAR(glm::length(World(s, c.box, {0, 0, 1}) - start), 1.0f, 1e-4f);
      EXPECT_NEAR(glm::dot(World(s, c.box, {0, 1, 0}) - start, Vector3(0, 1, 0)), 1.0f, 1e-4f) << "upright";
    }
  }
}

TEST(FenceRailsTest, StretchesNoSectionFarFromItsLength) {
  for (float length = 9.0f; length < 40.0f; length += 0.7f) {
    const auto sections = FenceRails::Layout({length, 1, 0.4f}, 6.0f);
    ASSERT_FALSE(sections.empty());
    const float stretch = sections[0].localScale.x * length;
    EXPECT_GE(stretch, 0.75f - 1e-5f) << length;
    EXPECT_LE(stretch, 1.25f + 1e-5f) << length;
  }
}

TEST(FenceRailsTest, ABoxWithoutSizeOrASectionWithoutLengthIsHandled) {
  EXPECT_TRUE(FenceRails::Layout({0, 1, 0.4f}, 6.0f).empty());
  EXPECT_TRUE(FenceRails::Layout({10, -1, 0.4f}, 6.0f).empty());
  EXPECT_TRUE(FenceRails::Layout({NAN, 1, 0.4f}, 6.0f).empty());
  EXPECT_TRUE(FenceRails::Layout({INFINITY, 1, 0.4f}, 6.0f).empty());
  EXPECT_EQ(FenceRails::Layout({1e9f, 1, 0.4f}, 6.0f).size(), size_t{FenceRails::kMostSections});
  // A section of no length is held at a tenth of a metre, not divided by.
  EXPECT_EQ(FenceRails::Layout({10, 1, 0.4f}, 0.0f).size(), 100u);
}

}  // namespace
}  // namespace frostpick
