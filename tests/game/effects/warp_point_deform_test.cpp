/*
 * Checks a mesh deformer whose control points are the child objects of its transform. A test
 * builds a sheet and a deformer, adds points at their rest places and steps once so that the
 * weights and rest positions are recorded. It then moves points, steps again and compares the
 * vertices with hand-worked blends of the point displacements. The later tests cover points added
 * after the weights were computed, and the errors for missing or mismatched points.
 */
#include "game/effects/warp_point_deform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/render/mesh.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

using engine::Vector3;

class WarpPointDeformTest : public engine::testing::WorldTest {
 protected:
  // A mesh of the given vertices, and a deformer (not started yet) on another object.
  WarpPointDeform& Make(std::vector<Vector3> vertices, bool autoRecalculate = true) {
    engine::GameObject& m = Create("Sheet");
    auto* filter = m.AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>("sheet");
    mesh->SetVertices(vertices);
    filter->SetMesh(mesh);
    engine::GameObject& d = Create("Warp");
    auto* w = d.AddComponent<WarpPointDeform>();
    w->target.Reset(filter);
    w->autoRecalculateWeights = autoRecalculate;
    return *w;
  }
  // The point is parented to the deformer and placed before the next Step, since its position when
  // the weights are computed becomes its rest position.
  engine::Transform& AddPoint(WarpPointDeform& w, Vector3 at) {
    engine::GameObject& p = Create("Point", &w.transform());
    p.transform().SetPosition(at);
    return p.transform();
  }
  // Reads through the target filter, so it sees the mesh the deformer has written to.
  const std::vector<Vector3>& Vertices(WarpPointDeform& w) { return w.target->mesh().vertices(); }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(WarpPointDeformTest, OnePointMovesEveryVertexByItsDisplacementTimesTheMultiplier) {
  WarpPointDeform& w = Make({{0, 0, 0}, {5, 0, 0}, {0, 9, 2}});
  // The point moves 0.5 along x, so with multiplier 2 each vertex moves by 1, however far away it
  // lies.
  w.multiplier = 2;
  engine::Transform& p = AddPoint(w, {1, 1, 0});
  Step();
  p.SetPosition({1.5f, 1, 0});
  Step();
  ExpectNear(Vertices(w)[0], {1, 0, 0});
  ExpectNear(Vertices(w)[1], {6, 0, 0});
  ExpectNear(Vertices(w)[2], {1, 9, 2});
}

// Weights 1 / distance^power: distances 1 and 3 give 3:1 at power 1, 9:1 at power 2, 1:1 at power 0.
TEST_F(WarpPointDeformTest, TwoPointsWeighByInverseDistanceToThePower) {
  struct Row {
    float power;
    float nearShare;
  };
  for (const Row r : {Row{1, 0.75f}, Row{2, 0.9f}, Row{0, 0.5f}, Row{0.5f, std::sqrt(3.0f) / (std::sqrt(3.0f) + 1)}}) {
    SCOPED_TRACE(r.power);
    WarpPointDeform& w = Make({{0, 0, 0}});
    w.power = r.power;
    engine::Transform& a = AddPoint(w, {1, 0, 0});   // distance 1
    engine::Transform& b = AddPoint(w, {-3, 0, 0});  // distance 3
    Step();
    // The points move along different axes, so each share can be read separately. At power 1 the
    // shares are 0.75 and 0.25, giving y = 3 and z = 2.
    a.SetPosition({1, 4, 0});
    b.SetPosition({-3, 0, 8});
    Step();
    ExpectNear(Vertices(w)[0], {0, r.nearShare * 4, (1 - r.nearShare) * 8});
    // Each pass builds its own sheet and deformer, so the old pair is removed before the next
    // power is tried.
    engine::Object::DestroyImmediate(&w.target->gameObject());
    engine::Object::DestroyImmediate(&w.gameObject());
  }
}

TEST_F(WarpPointDeformTest, AVertexOnAControlPointFollowsItExactly) {
  WarpPointDeform& w = Make({{1, 0, 0}, {0, 0, 0}});
  // Distance 0 would make the inverse distance infinite, hence the check below that the weights
  // are finite. Vertex 1 is 1 away from both points and takes half of the 3 units, 1.5.
  engine::Transform& a = AddPoint(w, {1, 0, 0});  // on vertex 0
  AddPoint(w, {-1, 0, 0});
  Step();
  a.SetPosition({1, 3, 0});
  Step();
  ExpectNear(Vertices(w)[0], {1, 3, 0});
  ExpectNear(Vertices(w)[1], {0, 1.5f, 0});
  for (float f : w.weights) EXPECT_TRUE(std::isfinite(f));
}

TEST_F(WarpPointDeformTest, ANewControlPointRecomputesTheWeightsInThatFrame) {
  WarpPointDeform& w = Make({{0, 0, 0}, {4, 0, 0}});
  AddPoint(w, {0, 0, 0});
  Step();
  EXPECT_FALSE(w.IsDirty());
  engine::Transform& extra = AddPoint(w, {4, 0, 0});
  EXPECT_TRUE(w.IsDirty());
  // This step takes the new point's present place as its rest position. The later move of 2
  // therefore counts in full for vertex 1, which lies on it.
  Step();
  EXPECT_FALSE(w.IsDirty());
  EXPECT_EQ(w.originalPointsPositions.size(), 2u);
  extra.SetPosition({4, 2, 0});
  Step();
  ExpectNear(Vertices(w)[1], {4, 2, 0});
}

TEST_F(WarpPointDeformTest, WithoutControlPointsTheWeightsAreRefused) {
  WarpPointDeform& w = Make({{0, 0, 0}});
  // Start is told not to compute weights, yet the step still logs the refusal. A refused
  // computation leaves the deformer dirty.
  w.calculateWeightsOnStart = false;
  Step();
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Error, "WarpPointDeform on 'Warp': no control points"));
  EXPECT_THROW(w.CalculateWeights(), std::logic_error);
  EXPECT_TRUE(w.isDirty);
}

TEST_F(WarpPointDeformTest, AChangedPointCountWithoutRecomputationIsRefusedNotReadPast) {
  WarpPointDeform& w = Make({{0, 0, 0}}, /*autoRecalculate=*/false);
  engine::Transform& a = AddPoint(w, {1, 0, 0});
  Step();
  engine::Transform& b = AddPoint(w, {2, 0, 0});
  a.SetPosition({1, 1, 0});
  b.SetPosition({2, 5, 0});
  Step(2);
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Error,
                                      "WarpPointDeform on 'Warp': the weights were computed for 1 control points"));
  // The vertex stays at rest: even the move of the first point, which has a weight, is not
  // applied.
  ExpectNear(Vertices(w)[0], {0, 0, 0});
}

}  // namespace
}  // namespace frostpick
