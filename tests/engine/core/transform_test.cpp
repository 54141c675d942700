/*
 * Checks rotation directions, parenting, sibling order and path look-up on Transform, using
 * placements whose results can be worked out by hand. Vectors are compared with a tolerance
 * because rotations bring rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class TransformTest : public testing::WorldTest {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, YawTurnsForwardTowardPlusX) {
  GameObject& g = Create();
  // A yaw of 90 degrees turns forward from +Z to +X and right from +X to -Z.
  g.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(g.transform().forward(), {1, 0, 0});
  ExpectNear(g.transform().right(), {0, 0, -1});
  ExpectNear(g.transform().eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, ParentingKeepsOrMovesTheWorldPlacement) {
  GameObject& parent = Create("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& a = Create("a");
  a.transform().SetPosition({10, 0, 2});
  // With true the world placement stays and the local one is recomputed. The object lies 2 along
  // world Z from the parent, whose right axis now points to -Z, so that is -2 along local x, and
  // -1 after dividing by the scale of 2.
  a.transform().SetParent(&parent.transform(), true);
  ExpectNear(a.transform().position(), {10, 0, 2});
  ExpectNear(a.transform().localPosition(), {-1, 0, 0});
  ExpectNear(a.transform().lossyScale(), {1, 1, 1});

  GameObject& b = Create("b");
  b.transform().SetLocalPosition({0, 0, 1});
  // With false the local values stay and the object moves: (0, 0, 1) is doubled by the scale and
  // turned to +X, giving 10 + 2 = 12.
  b.transform().SetParent(&parent.transform(), false);
  ExpectNear(b.transform().position(), {12, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SiblingOrderAndPathFind) {
  GameObject& root = Create("root");
  GameObject& x = Create("x", &root.transform());
  GameObject& y = Create("y", &root.transform());
  Create("deep", &y.transform());
  EXPECT_EQ(y.transform().GetSiblingIndex(), 1);
  y.transform().SetAsFirstSibling();
  EXPECT_EQ(root.transform().GetChild(0), &y.transform());
  EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
  // The path is relative to `root`, and each part names a child of the part before it.
  EXPECT_NE(root.transform().Find("y/deep"), nullptr);
  EXPECT_EQ(root.transform().Find("x/deep"), nullptr);
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
  GameObject& a = Create("a");
  GameObject& b = Create("b", &a.transform());
  // Accepting this would close a loop between `a` and `b`, so the call logs an error and leaves
  // the hierarchy as it was.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(b.transform().parent(), &a.transform());
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "own descendant"));
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
  GameObject& g = Create();
  g.transform().SetPosition({1, 0, 1});
  // The target lies 6 units along -Z; forward has unit length, so the distance drops out.
  g.transform().LookAt(Vector3(1, 0, -5));
  ExpectNear(g.transform().forward(), {0, 0, -1});
}

}  // namespace
}  // namespace engine
