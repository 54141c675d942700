/*
 * Checks the camera's mapping between world, viewport and screen, its field of view on narrow
 * screens, and the choice of the main camera. Expected values come from the view's geometry: at
 * depth d the visible half height is d times the tangent of half the vertical angle, and the half
 * width is that times the aspect. The screen size is shared static state, so the tests that
 * measure a view set it before they make a camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class CameraTest : public testing::WorldTest {
 protected:
  Camera& MakeCamera(Vector3 position = vec::zero, Quaternion rotation = IdentityRotation()) {
    GameObject& g = Create("Camera");
    g.transform().SetPositionAndRotation(position, rotation);
    return *g.AddComponent<Camera>();
  }
};

void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(CameraTest, WorldToViewportPointInFrontOfAndBehindTheCamera) {
  Screen::SetSize(1280, 720);
  // The tangent of 30 degrees is about 0.577, so at depth 10 the top edge is at y 5.77 and the
  // right edge at x 10.26. Twice that x is two half widths from the centre: 0.5 + 2 * 0.5 = 1.5,
  // the row beyond the right edge.
  const float tanHalf = std::tan(30.0f * kDeg2Rad);  // fieldOfView 60
  const float aspect = 1280.0f / 720.0f;
  struct Case {
    const char* what;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 viewport;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10 * tanHalf, 10}, {0.5f, 1, 10}},
      {"right edge", {0, 0, 0}, {0, 0, 0}, {10 * tanHalf * aspect, 0, 10}, {1, 0.5f, 10}},
      {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-5 * tanHalf * aspect, -5 * tanHalf, 5}, {0, 0, 5}},
      {"beyond the right edge", {0, 0, 0}, {0, 0, 0}, {20 * tanHalf * aspect, 0, 10}, {1.5f, 0.5f, 10}},
      {"straight behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {0.5f, 0.5f, -10}},
      // Behind the camera a point projects through the centre: its x and y come out mirrored.
      {"behind, up and right", {0, 0, 0}, {0, 0, 0}, {10 * tanHalf * aspect, 10 * tanHalf, -10}, {0, 0, -10}},
      {"moved camera", {3, 2, -4}, {0, 0, 0}, {3, 2, 6}, {0.5f, 0.5f, 10}},
      {"camera turned to +x", {0, 0, 0}, {0, 90, 0}, {7, 0, 0}, {0.5f, 0.5f, 7}},
      {"on the camera plane", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    Camera& cam = MakeCamera(c.cameraPosition, Euler(c.cameraEuler));
    ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport, c.what);
    Object::DestroyImmediate(&cam.gameObject());
  }
  // A point beside the camera (depth 0) stays finite, far off to its side, instead of dividing by zero.
  Camera& turned = MakeCamera(vec::zero, Euler(0, 90, 0));
  // Turned to +x, the camera has world +z on its left, so this point is 7 units to the left at a
  // depth of about 0.
  const Vector3 beside = turned.WorldToViewportPoint({0, 0, 7});
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
  EXPECT_LT(beside.x, -1000.0f);
  EXPECT_NEAR(beside.z, 0.0f, 1e-5f);
}

// A narrower screen than the kept aspect widens the vertical view so the sides stay in; a wider one,
// or the default 0, leaves the designer's field of view alone. The projection matrix and the
// world-to-viewport mapping agree on it.
TEST_F(CameraTest, WidthKeptToAnAspectWidensTheViewOnNarrowerScreensOnly) {
  const float kept = 16.0f / 9.0f;
  // About 1.026, the half width per unit of depth that narrower screens must still show. A square
  // screen needs 2 * atan(1.026) = 91.5 degrees and 720 by 1280 needs 122.6; 64 by 8192 would need
  // 179.13 and is capped at 179.
  const float keptTanHalfWidth = std::tan(30.0f * kDeg2Rad) * kept;  // fieldOfView 60 at 16:9
  struct Case {
    const char* what;
    int width, height;
    float widthKeptToAspect;
    float wantFieldOfView;
  };
  const Case cases[] = {
      {"at the kept aspect", 1280, 720, kept, 60},
      {"wider than kept", 1600, 600, kept, 60},
      {"off by default, portrait", 720, 1280, 0, 60},
      {"portrait", 720, 1280, kept, 2 * std::atan(keptTanHalfWidth * 1280.0f / 720.0f) / kDeg2Rad},
      {"square", 900, 900, kept, 2 * std::atan(keptTanHalfWidth) / kDeg2Rad},
      {"a sliver, capped", 64, 8192, kept, 179},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    Camera& cam = MakeCamera();
    cam.widthKeptToAspect = c.widthKeptToAspect;
    EXPECT_NEAR(cam.verticalFieldOfView(), c.wantFieldOfView, 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60) << c.what << ": the designer's value is kept";
    const float tanHalf = std::tan(cam.verticalFieldOfView() * 0.5f * kDeg2Rad);
    // Element [1][1] is the cotangent of half the vertical angle, so this ties the matrix to the
    // widened angle, not to fieldOfView.
    EXPECT_NEAR(cam.projectionMatrix()[1][1], 1.0f / tanHalf, 1e-3f) << c.what;
    // Skipped where the kept width plays no part or the cap cuts it off. On 1600 by 600 the screen
    // is wider than the kept view, whose edge then falls inside, at 0.5 + 0.5 * 1.026 / 1.540 =
    // 0.833.
    if (c.widthKeptToAspect > 0 && c.wantFieldOfView < 179) {
      // The edge of the kept view lands on the screen's edge.
      ExpectNear(cam.WorldToViewportPoint({10 * keptTanHalfWidth, 0, 10}),
                 {c.width * 9 >= c.height * 16 ? 0.5f + 0.5f * keptTanHalfWidth / (tanHalf * cam.aspect()) : 1.0f,
                  0.5f, 10},
                 c.what);
    }
    Object::DestroyImmediate(&cam.gameObject());
  }
}

TEST_F(CameraTest, ViewportAndScreenRoundTrips) {
  Screen::SetSize(1000, 500);
  Camera& cam = MakeCamera({1, 2, 3}, Euler(20, -35, 5));
  cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen: aspect 1
  EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
  for (const Vector3& world : {Vector3(4, 1, 9), Vector3(-2, 5, 12), Vector3(1, 2, 30)}) {
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world)), world, "viewport");
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world, "screen");
  }
  // Screen pixels (700, 250) are the centre of the right half.
  ExpectNear(cam.ScreenToViewportPoint({750, 250, 4}), {0.5f, 0.5f, 4}, "rect centre");
  ExpectNear(cam.ScreenToWorldPoint({750, 250, 4}), cam.transform().position() + cam.transform().forward() * 4.0f,
             "centre at distance 4");
  const Ray ray = cam.ScreenPointToRay({600, 100, 0});
  const Vector3 far = cam.ScreenToWorldPoint({600, 100, 50});
  // Normalizing the difference makes this hold for an origin at the camera or further along the
  // same line.
  ExpectNear(Normalized(far - ray.origin), ray.direction, "ray goes through the screen point");
  // An aspect set by hand wins over the 1 derived from the rect.
  cam.SetAspect(2);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera();
  Camera& second = MakeCamera();
  EXPECT_EQ(Camera::main(), &first);
  second.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &second);
  // Disabling the component and deactivating its object both take a camera out of the choice. The
  // tag does not help a disabled camera, and an untagged one serves only while no tagged camera is
  // enabled.
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  second.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &second);
  Object::DestroyImmediate(&second.gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
