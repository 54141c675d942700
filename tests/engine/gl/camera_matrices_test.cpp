/*
 * Checks the camera, screen and shadow matrices by sending known points through them and looking
 * at where they land. The conventions held here are a left-handed world with +z ahead, OpenGL's -1
 * to 1 depth range, and pixels counted from the bottom left. The shadow test also checks that the
 * map does not shimmer as the camera moves.
 */
#include "engine/gl/internal/camera_matrices.h"

#include <gtest/gtest.h>

#include "engine/gl/internal/shadow_fit.h"

namespace engine::gl {
namespace {

Vector3 Ndc(const Matrix4x4& m, Vector3 p) {
  // The divide by w gives normalized device coordinates. It suits points in front of the camera
  // only: behind it w is negative and the signs would flip, so the test for that looks at w
  // itself.
  Vector4 c = m * Vector4(p, 1.0f);
  return Vector3(c) / c.w;
}

TEST(CameraMatrices, LeftHandedWorldLooksDownPlusZWithRightAndUpOnScreen) {
  CameraDesc camera;
  camera.position = {0, 0, -10};
  Matrix4x4 vp = ViewProjection(camera, 16.0f / 9.0f);
  Vector3 ahead = Ndc(vp, {0, 0, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_NEAR(ahead.y, 0, 1e-5);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(Ndc(vp, {1, 0, 0}).x, 0);  // +x is to the right
  EXPECT_GT(Ndc(vp, {0, 1, 0}).y, 0);  // +y is up
  EXPECT_LT(Ndc(vp, {0, 0, -5}).z, Ndc(vp, {0, 0, 5}).z);  // nearer reads as smaller depth
  Vector4 behind = vp * Vector4(0, 0, -20, 1);
  EXPECT_LT(behind.w, 0);  // behind the camera is clipped
}

TEST(CameraMatrices, RotationTurnsTheView) {
  CameraDesc camera;
  // A point on +x must therefore land in the centre of the view.
  camera.rotation = AngleAxis(90, vec::up);  // forward becomes +x
  Vector3 p = Ndc(ViewProjection(camera, 1.0f), {10, 0, 0});
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_LT(p.z, 1);
}

TEST(CameraMatrices, NearAndFarPlanesMapToTheDepthRange) {
  Matrix4x4 p = ProjectionMatrix(60, 1, 0.5f, 100);
  EXPECT_NEAR(Ndc(p, {0, 0, 0.5f}).z, -1, 1e-4);
  EXPECT_NEAR(Ndc(p, {0, 0, 100}).z, 1, 1e-4);
}

TEST(CameraMatrices, ScreenProjectionTakesPixelsFromTheBottomLeft) {
  Matrix4x4 s = ScreenProjection(200, 100);
  EXPECT_NEAR(Ndc(s, {0, 0, 0}).x, -1, 1e-6);
  EXPECT_NEAR(Ndc(s, {0, 0, 0}).y, -1, 1e-6);
  EXPECT_NEAR(Ndc(s, {200, 100, 0}).x, 1, 1e-6);
  EXPECT_NEAR(Ndc(s, {200, 100, 0}).y, 1, 1e-6);
}

TEST(ShadowFit, CoversWhatTheCameraSeesNearbyAndKeepsItsTexelGrid) {
  CameraDesc camera;
  camera.position = {0, 5, -10};
  // From (0, 5, -10) this direction aims straight at the origin.
  camera.rotation = LookRotation(Vector3(0, -5, 10));
  LightDesc light;
  light.shadowDistance = 30;
  Matrix4x4 m = FitShadow(camera, light, 16.0f / 9.0f, 2048);
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(5, 0, 5), Vector3(-5, 2, 10), Vector3(0, 0, -5)}) {
    Vector3 n = Ndc(m, p);
    EXPECT_LT(std::abs(n.x), 1) << p.x << "," << p.y << "," << p.z;
    EXPECT_LT(std::abs(n.y), 1);
    EXPECT_LT(std::abs(n.z), 1);
  }
  // A small sideways move shifts the map by whole texels only: a fixed point lands on the same sub-texel spot.
  CameraDesc moved = camera;
  moved.position.x += 0.013f;
  Matrix4x4 m2 = FitShadow(moved, light, 16.0f / 9.0f, 2048);
  auto frac = [](float ndc) {
    // Maps -1..1 to 0..2048 texels, so 0 becomes 1024. The fraction left over is the place within
    // a texel, which must match between both maps even if the whole texel differs.
    float texels = (ndc * 0.5f + 0.5f) * 2048.0f;
    return texels - std::floor(texels);
  };
  Vector3 a = Ndc(m, {1, 0, 1}), b = Ndc(m2, {1, 0, 1});
  EXPECT_NEAR(frac(a.x), frac(b.x), 0.02);
  EXPECT_NEAR(frac(a.y), frac(b.y), 0.02);
}

}  // namespace
}  // namespace engine::gl
