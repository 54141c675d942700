#include "game/world/camera/play_area_framing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/render/camera.h"
#include "game/world/camera/camera_controller.h"

namespace frostpick {
namespace {

// Zooms tried between the one the width asks for and maxZoom; the first that frames everything wins.
constexpr int kZoomSteps = 24;
// Shares of the way to the goal the frame may lean, least first: the avatar stays near the middle
// unless leaning is what brings the goal in, and leaning is tried before standing further back.
constexpr std::array<float, 4> kLeanShares{0.0f, 0.15f, 0.3f, 0.45f};
// The avatar is seen from its feet to about its head.
constexpr float kAvatarHeight = 2.0f;

bool Inside(const engine::Vector3& v, const engine::Vector2& lo, const engine::Vector2& hi) {
  return v.z > 0 && v.x >= lo.x && v.x <= hi.x && v.y >= lo.y && v.y <= hi.y;
}

engine::Vector3 ClampLength(const engine::Vector3& v, float max) {
  const float length = engine::Magnitude(v);
  return length > max && length > 0 ? v * (max / length) : v;
}

}  // namespace

void PlayAreaFraming::Reflect(engine::Fields<PlayAreaFraming>& f) {
  f.Field("minHalfWidth", &PlayAreaFraming::minHalfWidth)
      .Field("minZoom", &PlayAreaFraming::minZoom)
      .Field("maxZoom", &PlayAreaFraming::maxZoom)
      .Field("goalHeight", &PlayAreaFraming::goalHeight)
      .Field("goalHalfWidth", &PlayAreaFraming::goalHalfWidth)
      .Field("keepRadius", &PlayAreaFraming::keepRadius)
      .Field("nearEdgeZ", &PlayAreaFraming::nearEdgeZ)
      .Field("maxLean", &PlayAreaFraming::maxLean)
      .Field("safeMin", &PlayAreaFraming::safeMin)
      .Field("safeMax", &PlayAreaFraming::safeMax)
      .Field("response", &PlayAreaFraming::response);
}

engine::Vector3 PlayAreaFraming::Project(const engine::Vector3& eye, const engine::Vector3& look, float fovDegrees,
                                         float aspect, const engine::Vector3& point) {
  const engine::Vector3 forward = engine::Normalized(look - eye);
  const engine::Vector3 right = engine::Normalized(glm::cross(engine::vec::up, forward));
  const engine::Vector3 up = glm::cross(forward, right);
  const engine::Vector3 d = point - eye;
  const float z = glm::dot(d, forward);
  const float tanHalf = std::tan(fovDegrees * 0.5f * engine::kDeg2Rad);
  if (std::abs(z) < 1e-6f || tanHalf <= 0 || aspect <= 0) return {0.5f, 0.5f, z};
  const float x = glm::dot(d, right) / (z * tanHalf * aspect);
  const float y = glm::dot(d, up) / (z * tanHalf);
  return {0.5f + 0.5f * x, 0.5f + 0.5f * y, z};
}

bool PlayAreaFraming::Fits(float zoom, const engine::Vector3& lean, float aspect, const engine::Vector3& avatar,
                           const engine::Vector3* goal, bool withKept) const {
  const engine::Vector3 look = avatar + lean;
  const engine::Vector3 eye = look + baseOffset_ * zoom;
  auto in = [&](const engine::Vector3& p) { return Inside(Project(eye, look, fovDegrees_, aspect, p), safeMin, safeMax); };
  if (!in(avatar) || !in(avatar + engine::Vector3(0, kAvatarHeight, 0))) return false;
  if (goal) {
    const engine::Vector3 sign = *goal + engine::Vector3(0, goalHeight, 0);
    const engine::Vector3 side(goalHalfWidth, 0, 0);
    if (!in(*goal) || !in(sign - side) || !in(sign + side)) return false;
  }
  if (withKept)
    for (const engine::Vector3& p : keptInView)
      if (engine::Distance(p, avatar) <= keepRadius && !in(p)) return false;
  return true;
}

float PlayAreaFraming::NearGroundZ(float zoom, const engine::Vector3& lean, const engine::Vector3& avatar) const {
  const engine::Vector3 look = avatar + lean;
  const engine::Vector3 eye = look + baseOffset_ * zoom;
  const engine::Vector3 forward = engine::Normalized(look - eye);
  const engine::Vector3 right = engine::Normalized(glm::cross(engine::vec::up, forward));
  const engine::Vector3 up = glm::cross(forward, right);
  const engine::Vector3 bottom = forward - up * std::tan(fovDegrees_ * 0.5f * engine::kDeg2Rad);
  if (bottom.y >= -1e-4f) return -1e9f;  // the lower edge never meets the ground
  return eye.z + bottom.z * (-eye.y / bottom.y);
}

PlayAreaFraming::Frame PlayAreaFraming::Plan(float aspect, const engine::Vector3& avatar,
                                             const engine::Vector3* goal) const {
  Frame frame;
  const float distance = engine::Magnitude(baseOffset_);
  const float tanHalfWidth = std::tan(fovDegrees_ * 0.5f * engine::kDeg2Rad) * std::max(aspect, 0.01f);
  const float lo = std::max(0.01f, std::min(minZoom, maxZoom));
  const float hi = std::max(lo, maxZoom);
  float widthZoom = distance > 0 && tanHalfWidth > 0 ? minHalfWidth / (distance * tanHalfWidth) : 1.0f;
  widthZoom = std::clamp(widthZoom, lo, hi);
  engine::Vector3 toGoal = goal ? *goal - avatar : engine::Vector3(0.0f);
  toGoal.y = 0;

  bool found = false;
  bool withKept = true;
  // First with the points kept in view (built buildings), then, if they can't all be had, without.
  for (int pass = 0; pass < 2 && !found; ++pass) {
    withKept = pass == 0;
    for (int step = 0; step <= kZoomSteps && !found; ++step) {
      const float zoom = widthZoom + (hi - widthZoom) * static_cast<float>(step) / kZoomSteps;
      for (float share : kLeanShares) {
        const engine::Vector3 lean = ClampLength(toGoal * share, maxLean);
        if (Fits(zoom, lean, aspect, avatar, goal, withKept)) {
          frame.zoom = zoom;
          frame.lean = lean;
          found = true;
          break;
        }
        if (!goal) break;  // nothing to lean toward
      }
    }
  }
  if (!found) {
    // Too far to frame both: stand back all the way and lean as far as allowed toward it.
    frame.zoom = hi;
    frame.lean = ClampLength(toGoal * kLeanShares.back(), maxLean);
    frame.goalInside = false;
    return frame;
  }
  // Don't waste the bottom of a tall screen on what lies beyond the near edge of the play area: slide
  // the frame forward as far as the avatar and the goal allow.
  const float beyond = nearEdgeZ - NearGroundZ(frame.zoom, frame.lean, avatar);
  for (float shift = beyond; shift > 0.05f; shift *= 0.5f) {
    const engine::Vector3 lean = frame.lean + engine::Vector3(0, 0, shift);
    if (Fits(frame.zoom, lean, aspect, avatar, goal, withKept)) {
      frame.lean = lean;
      break;
    }
  }
  return frame;
}

CameraController* PlayAreaFraming::Controller() {
  if (!controller_) controller_.Reset(engine::FindObjectOfType<CameraController>());
  return controller_.get();
}

void PlayAreaFraming::Start() {
  CameraController* controller = Controller();
  engine::Camera* camera = engine::Camera::main();
  if (!controller || !camera) return;
  baseOffset_ = controller->offset;
  fovDegrees_ = camera->fieldOfView;
  camera->widthKeptToAspect = 0;
  started_ = true;
  Snap();
}

void PlayAreaFraming::Update() { Apply(false); }

void PlayAreaFraming::Snap() {
  if (!Apply(true)) return;
  CameraController* controller = controller_.get();
  if (engine::Transform* camera = CameraController::Cam()) {
    const engine::Vector3 p = controller->RestPosition();
    camera->SetPosition(p);
    controller->px = p.x, controller->py = p.y, controller->pz = p.z;
    controller->vx = controller->vy = controller->vz = 0;
    if (const engine::Transform* followed = controller->target.get()) camera->LookAt(followed->position() + controller->lean);
  }
}

bool PlayAreaFraming::Apply(bool instant) {
  CameraController* controller = Controller();
  engine::Camera* camera = engine::Camera::main();
  if (!started_ || !controller || !controller->isActiveAndEnabled() || !camera) return false;
  const engine::Transform* followed = controller->target.get();
  if (!followed) return false;
  const Frame frame = Plan(camera->aspect(), followed->position(), goal ? &*goal : nullptr);
  const float share = instant ? 1.0f : 1.0f - std::exp(-std::max(response, 0.0f) * engine::Time::deltaTime());
  controller->zoom += (frame.zoom - controller->zoom) * share;
  controller->lean += (frame.lean - controller->lean) * share;
  return true;
}

ENGINE_COMPONENT(PlayAreaFraming, engine::MonoBehaviour)

}  // namespace frostpick
