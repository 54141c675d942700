/*
 * Pins down the sequence helpers (wrapped indexing, random picks, lazy and eager actions) and the
 * viewport test for cameras. GetRandomElements and Do return views that do their work while being
 * enumerated, so a second pass draws or acts again; ForEach acts at once. The random cases check
 * properties that hold for every draw, such as distinct elements, and not particular values.
 */
#include "game/core/enumerable_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <set>
#include <vector>

#include "game/core/camera_tools.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

namespace Tools = frostpick::Helpers::IEnumerableTools;
using engine::Vector3;

class EnumerableToolsTest : public engine::testing::WorldTest {};

TEST_F(EnumerableToolsTest, WrappedIndexIsTheModuloIntoRange) {
  std::vector<char> three{'a', 'b', 'c'};
  // Negative indices count back from the end: -1 gives 2 and -4 wraps once more to 2 as well. The
  // smallest int32_t leaves -2 after division by 3, which wraps to 1; it has no positive
  // counterpart, so negating it first would overflow.
  const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {-1, 2}, {-3, 0}, {7, 1}, {-4, 2},
                                       {std::numeric_limits<int32_t>::min(), 1}};
  for (auto [in, out] : cases) EXPECT_EQ(Tools::GetWrappedIndex(three, in), out) << in;
  EXPECT_EQ(Tools::GetWrappedElement(three, -1), 'c');
}

TEST_F(EnumerableToolsTest, RandomElementsAreDistinctAndDrawnAnewPerEnumeration) {
  std::list<int> five{1, 2, 3, 4, 5};
  auto all = Tools::GetRandomElements(five, 9);
  std::vector<int> got(all.begin(), all.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5})) << "more than the count: every element once";

  auto two = Tools::GetRandomElements(five, 2);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 50; ++i) {
    // Filling the vector is one enumeration, so both elements come from the same draw and must
    // differ.
    std::vector<int> pick(two.begin(), two.end());
    ASSERT_EQ(pick.size(), 2u);
    EXPECT_NE(pick[0], pick[1]);
    seen.insert(pick);
  }
  EXPECT_GT(seen.size(), 1u) << "each enumeration draws again";
  auto none = Tools::GetRandomElements(five, -1);
  EXPECT_EQ(none.begin(), none.end());

  for (int i = 0; i < 20; ++i) {
    int e = Tools::GetRandomElement(five);
    EXPECT_TRUE(e >= 1 && e <= 5);
  }
}

TEST_F(EnumerableToolsTest, DoIsLazyAndForEachIsNot) {
  std::vector<int> values{1, 2, 3};
  std::vector<int> visited;
  auto view = Tools::Do(values, [&](int& v) { visited.push_back(v); });
  EXPECT_TRUE(visited.empty()) << "nothing runs before enumeration";
  for (int v : view) EXPECT_EQ(visited.back(), v) << "the action runs just before the element is handed out";
  for (int v : view) (void)v;
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  std::vector<int> passed;
  // A null action still lets the elements through unchanged, whereas ForEach with an empty
  // function has nothing to do.
  for (int v : Tools::Do(values, nullptr)) passed.push_back(v);
  EXPECT_EQ(passed, values);

  int sum = 0;
  Tools::ForEach(values, [&](int v) { sum += v; });
  EXPECT_EQ(sum, 6);
  Tools::ForEach(values, std::function<void(int)>());
  Tools::ForEach(static_cast<std::vector<int>*>(nullptr), [&](int v) { sum += v; });
  EXPECT_EQ(sum, 6) << "missing arguments: nothing";
}

// Stands in for the render module's camera: viewport coordinates are given directly.
struct FakeCamera {
  // Returning the point unchanged lets a test write viewport x and y with the depth as z.
  Vector3 WorldToViewportPoint(const Vector3& p) const { return p; }
};

TEST(CameraToolsTest, ViewportTestIsStrictAndPadded) {
  using Helpers::CameraTools::IsInCameraViewport;
  FakeCamera cam;
  EXPECT_TRUE(IsInCameraViewport(cam, Vector3(0.5f, 0.5f, 3)));
  // Padding widens only the sides: even 10 does not admit a negative depth.
  EXPECT_FALSE(IsInCameraViewport(cam, Vector3(0.5f, 0.5f, -3), 10.0f)) << "behind the camera";
  EXPECT_FALSE(IsInCameraViewport(cam, Vector3(0.5f, 0.5f, 0)));
  EXPECT_FALSE(IsInCameraViewport(cam, Vector3(1.05f, 0.5f, 3)));
  // A padding of 0.1 moves the right edge from 1.0 to 1.1, so 1.05 now counts as inside.
  EXPECT_TRUE(IsInCameraViewport(cam, Vector3(1.05f, 0.5f, 3), 0.1f));
  EXPECT_FALSE(IsInCameraViewport(cam, Vector3(1.0f, 0.5f, 3))) << "the edge itself is outside";
}

}  // namespace

}  // namespace frostpick
