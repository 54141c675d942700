// The built-in player's map of the ground: ways round walls, targets it cannot get to, and starts pressed
// against a wall.
#include "game/autoplay/nav_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace frostpick::Autoplay {
namespace {

using engine::Vector2;

// A 20 × 20 field of half-unit cells.
class NavGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.Reset({0, 0}, {20, 20}, 0.5f);
    way.reserve(NavGrid::MaxCells());
  }
  NavGrid grid;
  std::vector<Vector2> way;
};

TEST_F(NavGridTest, GoesRoundAWallThroughItsGap) {
  // A wall across the field at x = 10 with a gap near the top.
  grid.Block({9.5f, 0}, {10.5f, 15});
  grid.Block({9.5f, 17}, {10.5f, 20});
  const Vector2 from{3, 3}, to{17, 3};
  EXPECT_FALSE(grid.Clear(from, to));
  EXPECT_TRUE(grid.Clear(from, {8, 14}));
  ASSERT_TRUE(grid.Survey(from));
  const NavGrid::Reach reach = grid.Find(to, 0.5f);
  ASSERT_GE(reach.cell, 0);
  EXPECT_LE(reach.gap, 0.5f);
  // Up to the gap and down again: far longer than the straight 14 units.
  EXPECT_GT(reach.walk, 2 * 12.0f);
  EXPECT_LT(reach.walk, 2 * 12.0f + 14 + 4);
  grid.PathTo(reach, way);
  ASSERT_FALSE(way.empty());
  EXPECT_LE(glm::distance(way.front(), from), 1.0f);
  Vector2 previous = way.front();
  bool throughGap = false;
  for (const Vector2& p : way) {
    EXPECT_FALSE(grid.Blocked(p)) << p.x << ", " << p.y;
    EXPECT_LE(glm::distance(p, previous), 0.75f) << "a step skips a cell at " << p.x << ", " << p.y;
    throughGap |= p.x > 9.5f && p.x < 10.5f && p.y > 15 && p.y < 17;
    previous = p;
  }
  EXPECT_TRUE(throughGap);
  EXPECT_LE(glm::distance(way.back(), to), 0.5f);
}

TEST_F(NavGridTest, ATargetBehindAClosedFenceIsOutOfReach) {
  // A pen round (15, 15); what stands inside cannot be walked to, and the nearest reachable cell is
  // outside its wall.
  grid.Block({12, 12}, {18, 13});
  grid.Block({12, 17}, {18, 18});
  grid.Block({12, 12}, {13, 18});
  grid.Block({17, 12}, {18, 18});
  ASSERT_TRUE(grid.Survey({3, 3}));
  const NavGrid::Reach inside = grid.Find({15, 15}, 1);
  ASSERT_GE(inside.cell, 0);
  EXPECT_GT(inside.gap, 2);
  const NavGrid::Reach outside = grid.Find({5, 15}, 1);
  EXPECT_LE(outside.gap, 1);
}

TEST_F(NavGridTest, AStartInsideAGrownWallSetsOffFromTheNearestFreeCell) {
  // Obstacles are grown by the walker's radius, so an avatar touching one stands on a blocked cell.
  grid.Block({5, 0}, {6, 20});
  ASSERT_TRUE(grid.Blocked({5.2f, 10}));
  ASSERT_TRUE(grid.Survey({5.2f, 10}));
  const NavGrid::Reach reach = grid.Find({1, 10}, 0.5f);
  EXPECT_LE(reach.gap, 0.5f);
  EXPECT_LT(reach.walk, 5);
  // Enclosed on every side for more than a few cells: nowhere to start from.
  grid.Block({0, 0}, {20, 20});
  EXPECT_FALSE(grid.Survey({10, 10}));
}

TEST_F(NavGridTest, ADiagonalStepDoesNotCutAWallsCorner) {
  // Two blocks touching at a corner leave no way between them.
  grid.Block({0, 0}, {10, 10});
  grid.Block({10, 10}, {20, 20});
  ASSERT_TRUE(grid.Survey({15, 5}));
  EXPECT_GT(grid.Find({5, 15}, 0.5f).gap, 0.5f);
}

}  // namespace
}  // namespace frostpick::Autoplay
