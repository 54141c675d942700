/*
 * Checks polygon triangulation by properties of the result, not by a fixed list of indices.
 * Regular outlines must give n - 2 clockwise triangles whose indices stay inside the outline,
 * whichever way the outline is walked. Malformed outlines only have to finish with a bounded
 * number of valid indices. The helpers judge orientation by a cross product and find the cut of a
 * square by the corners its two triangles share.
 */
#include "game/effects/triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace frostpick::Helpers {
namespace {

using engine::Vector2;

// Returns the cross product of two edges, which is twice the triangle's area: positive when a, b,
// c run counterclockwise. For (0,0), (1,0), (0,1) it gives 1. Callers use only the sign.
float SignedArea(const std::vector<Vector2>& p, int a, int b, int c) {
  const Vector2 u = p[static_cast<size_t>(b)] - p[static_cast<size_t>(a)];
  const Vector2 v = p[static_cast<size_t>(c)] - p[static_cast<size_t>(a)];
  return u.x * v.y - u.y * v.x;
}

void ExpectClockwiseInRange(const std::vector<Vector2>& p, const std::vector<int>& t) {
  ASSERT_EQ(t.size() % 3, 0u);
  for (size_t i = 0; i < t.size(); i += 3) {
    // Must come before SignedArea, which indexes the points unchecked. A failed ASSERT leaves only
    // this helper, and the calling test carries on.
    for (size_t k = 0; k < 3; ++k) ASSERT_TRUE(t[i + k] >= 0 && t[i + k] < static_cast<int>(p.size()));
    EXPECT_LT(SignedArea(p, t[i], t[i + 1], t[i + 2]), 0) << "triangle " << i / 3 << " is not clockwise";
  }
}

// The diagonal a triangulated square was cut along: the pair of corners both triangles share.
std::set<int> SharedCorners(const std::vector<int>& t) {
  // Reads six indices without checking, so callers must first assert that the result holds exactly
  // two triangles.
  std::set<int> a(t.begin(), t.begin() + 3), shared;
  for (size_t i = 3; i < 6; ++i)
    if (a.count(t[i])) shared.insert(t[i]);
  return shared;
}

TEST(Triangulator, SquareGivesTwoClockwiseTrianglesAlongOneDiagonalInEitherWinding) {
  const std::vector<Vector2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Vector2> cw(ccw.rbegin(), ccw.rend());  // the same square, walked the other way
  EXPECT_GT(Triangulator::Area(ccw), 0);
  EXPECT_FLOAT_EQ(Triangulator::Area(cw), -1);
  const std::vector<int> a = Triangulator::Triangulate(ccw), b = Triangulator::Triangulate(cw);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  ExpectClockwiseInRange(ccw, a);
  ExpectClockwiseInRange(cw, b);
  // The same diagonal by position: map b's shared corners to points and compare.
  std::set<std::pair<float, float>> da, db;
  // The same index names different corners in the two lists: index 0 is (0, 0) in ccw but (0, 1)
  // in cw. Only positions can be compared.
  for (int i : SharedCorners(a)) da.insert({ccw[static_cast<size_t>(i)].x, ccw[static_cast<size_t>(i)].y});
  for (int i : SharedCorners(b)) db.insert({cw[static_cast<size_t>(i)].x, cw[static_cast<size_t>(i)].y});
  EXPECT_EQ(da.size(), 2u);
  EXPECT_EQ(da, db);
}

TEST(Triangulator, TenPointRingGivesEightTriangles) {
  std::vector<Vector2> ring;
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 6.2831855f / 10.0f;
    // Sine for x and cosine for y start at the top, (0, 1), and move right first, which makes the
    // ring clockwise.
    ring.push_back({std::sin(a), std::cos(a)});  // clockwise, as the blob's rim runs
  }
  const std::vector<int> t = Triangulator::Triangulate(ring);
  // A simple outline of n points yields n - 2 triangles, so 10 points give 8 triangles and 24
  // indices.
  EXPECT_EQ(t.size(), 24u);
  ExpectClockwiseInRange(ring, t);
}

TEST(Triangulator, FewerThanThreePointsGiveNothing) {
  EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vector2>{}).empty());
  EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vector2>{{0, 0}, {1, 0}}).empty());
  EXPECT_EQ(Triangulator::Area(std::vector<Vector2>{}), 0);
}

TEST(Triangulator, DegenerateAndSelfTouchingOutlinesEndWithIndicesInRange) {
  const std::vector<std::vector<Vector2>> outlines{
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}},                          // a bow tie: crosses itself
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}},                          // all on one line
      {{0, 0}, {0, 0}, {0, 0}},                                  // one point three times
      {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}},                  // touches itself at (1, 0)
      {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}},                  // a repeated corner
      {{0, 0}, {NAN, 1}, {1, 1}, {1, 0}},                        // not a number
  };
  for (const auto& o : outlines) {
    const std::vector<int> t = Triangulator::Triangulate(o);
    ASSERT_EQ(t.size() % 3, 0u);
    // Every outline here has at least three points, so the unsigned subtraction cannot wrap. Fewer
    // triangles than n - 2 are accepted, and orientation is not checked.
    EXPECT_LE(t.size(), 3 * (o.size() - 2));
    for (int i : t) EXPECT_TRUE(i >= 0 && i < static_cast<int>(o.size()));
  }
}

TEST(Triangulator, SnipAndInsideTriangle) {
  EXPECT_TRUE(Triangulator::InsideTriangle({0, 0}, {1, 0}, {0, 1}, {0.5f, 0}));  // on an edge counts
  // The long edge runs along x + y = 1, and (1, 1) lies beyond it.
  EXPECT_FALSE(Triangulator::InsideTriangle({0, 0}, {1, 0}, {0, 1}, {1, 1}));
  const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<int> ring{0, 1, 2, 3};
  // The corner (0,0), (1,0), (1,1) turns left, and the remaining point (0, 1) is outside its
  // triangle, so it can be cut off.
  EXPECT_TRUE(Triangulator::Snip(square, 0, 1, 2, 4, ring));
  EXPECT_FALSE(Triangulator::Snip(square, 2, 1, 0, 4, ring)) << "a clockwise corner is not convex here";
  EXPECT_FALSE(Triangulator::Snip(square, 0, 1, 7, 4, ring)) << "an index past the ring is no ear, never a read past it";
}

}  // namespace
}  // namespace frostpick::Helpers
