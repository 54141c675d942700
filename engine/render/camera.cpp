/*
 * Converts points between world, viewport and screen space, builds the matrices for drawing, and
 * keeps the current world's list of enabled cameras. Conversions chain through the viewport: world
 * to viewport to screen, and back. Point conversions and the projection matrix share
 * verticalFieldOfView() and aspect(), so a change to either moves both together; changing only one
 * side would make picking disagree with the picture.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/reflection.h"

namespace engine {
namespace {

struct CameraList final : WorldSubsystem {
  std::vector<Camera*> live;  // creation order
};

CameraList& Cameras() { return World::Current().Subsystem<CameraList>(); }

// A depth of exactly zero would divide by zero; the tiny stand-in keeps the result finite and on the
// side of the camera the point is on.
float SafeDepth(float z) {
  constexpr float kMin = 1e-6f;
  // Keeps the sign: -1e-9 becomes -1e-6, and 0 becomes 1e-6.
  return std::fabs(z) < kMin ? std::copysign(kMin, z) : z;
}

// Keeps ScreenToViewportPoint() from dividing by zero when the rect is empty; negative sizes and
// NaN also become 1.
float SafeSize(float s) { return s > 0 ? s : 1.0f; }

}  // namespace

void ViewportRect::Reflect(Fields<ViewportRect>& f) {
  f.Field("x", &ViewportRect::x)
      .Field("y", &ViewportRect::y)
      .Field("width", &ViewportRect::width)
      .Field("height", &ViewportRect::height);
}

void Camera::Reflect(Fields<Camera>& f) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("widthKeptToAspect", &Camera::widthKeptToAspect)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depthTextureMode", &Camera::depthTextureMode);
}

float Camera::pixelX() const { return rect.x * static_cast<float>(Screen::width()); }
float Camera::pixelY() const { return rect.y * static_cast<float>(Screen::height()); }
float Camera::pixelWidth() const { return rect.width * static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return rect.height * static_cast<float>(Screen::height()); }

float Camera::aspect() const {
  // Zero means no override, which is what ResetAspect() stores; a negative value is ignored the
  // same way.
  if (aspectOverride_ > 0) return aspectOverride_;
  const float h = pixelHeight();
  return h > 0 ? pixelWidth() / h : 1.0f;
}

// Example: fieldOfView 60 kept to 16:9 in a 4:3 window gives tan(30°) × 1.778 / 1.333 = 0.770, so
// about 75.2 degrees. At 16:9 or wider it stays 60.
float Camera::verticalFieldOfView() const {
  const float fov = std::clamp(fieldOfView, 1e-5f, 179.0f);
  const float a = aspect();
  if (!(widthKeptToAspect > a)) return fov;  // also skips NaN and the default 0
  // Same horizontal half-angle as at the kept aspect: tan(h/2) = aspect × tan(v/2).
  const float tanHalf = std::tan(fov * 0.5f * kDeg2Rad) * widthKeptToAspect / a;
  // With a zero-width rect the ratio is infinite and atan gives 90 degrees, so the cap turns 180
  // into 179.
  return std::min(2.0f * std::atan(tanHalf) / kDeg2Rad, 179.0f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = gameObject().transform();
  const Vector3 c = glm::inverse(t.rotation()) * (world - t.position());
  const float tanHalf = std::tan(verticalFieldOfView() * 0.5f * kDeg2Rad);
  const float w = SafeDepth(c.z);
  // At 90 degrees and aspect 1, a point 5 right and 10 ahead gives x = 0.5 + 0.5 × 5 / 10 = 0.75.
  // The z returned is the true depth, not the adjusted divisor.
  return {0.5f + 0.5f * c.x / (w * tanHalf * aspect()), 0.5f + 0.5f * c.y / (w * tanHalf), c.z};
}

// Undoes WorldToViewportPoint(): x 0.75 at z 10, with the same lens, gives (1.5 - 1) × 10 = 5. At
// z 0 every x and y lands on the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = gameObject().transform();
  const float tanHalf = std::tan(verticalFieldOfView() * 0.5f * kDeg2Rad);
  const float z = viewport.z;
  const Vector3 c((viewport.x * 2 - 1) * tanHalf * aspect() * z, (viewport.y * 2 - 1) * tanHalf * z, z);
  return t.position() + t.rotation() * c;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {pixelX() + v.x * pixelWidth(), pixelY() + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return {(s.x - pixelX()) / SafeSize(pixelWidth()), (s.y - pixelY()) / SafeSize(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  Vector3 v = ScreenToViewportPoint(screen);
  // The caller's z is ignored. A depth of 0 would put the point on the camera itself and leave the
  // ray no direction, so this relies on a nonzero near plane.
  v.z = nearClipPlane;
  const Vector3 onNear = ViewportToWorldPoint(v);
  return {onNear, Normalized(onNear - gameObject().transform().position())};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = gameObject().transform();
  // Built from position and rotation alone; taking the object's full matrix would let its scale
  // into the view.
  const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(verticalFieldOfView() * kDeg2Rad, aspect(), nearClipPlane,
                               farClipPlane);
}

Camera* Camera::main() {
  const auto& live = Cameras().live;
  for (Camera* c : live)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return live.empty() ? nullptr : live.front();
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras().live; }

// Inserts by creation sequence, so a camera enabled again returns to its old place: 5 joins 3, 7,
// 9 between 3 and 7. main() and allCameras() rely on this order.
void Camera::OnEnable() {
  auto& live = Cameras().live;
  auto at = std::upper_bound(live.begin(), live.end(), this, [](const Camera* a, const Camera* b) {
    return a->creationSequence() < b->creationSequence();
  });
  live.insert(at, this);
}

void Camera::OnDisable() {
  auto& live = Cameras().live;
  // remove() keeps the others in order, and a camera not in the list changes nothing.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace engine
