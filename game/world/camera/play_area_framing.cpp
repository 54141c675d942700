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

// Halvings of the zoom range in the search for the least zoom that frames everything (to 1/1000).
constexpr int kZoomBisections = 10;
// Shares of the way to the goal the frame may lean, least first: the avatar stays near the middle
// unless leaning is what brings the goal in, and leaning is tried before standing further back.
constexpr std::array<float, 4> kLeanShares{0.0f, 0.15f, 0.3f, 0.45f};
// Frames between two plans.
constexpr int kPlanEveryFrames = 4;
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
      .Field("keepMaxZoom", &PlayAreaFraming::keepMaxZoom)
      .Field("nearEdgeZ", &PlayAreaFraming::nearEdgeZ)
      .Field("maxLean", &PlayAreaFraming::maxLean)
      .Field("safeMin", &PlayAreaFraming::safeMin)
      .Field("safeMax", &PlayAreaFraming::safeMax)
      .Field("response", &PlayAreaFraming::response);
}

PlayAreaFraming::View PlayAreaFraming::View::Of(const engine::Vector3& eyeFromLook, float fovDegrees, float aspect) {
  View v;
  v.forward = engine::Normalized(-eyeFromLook);
  v.right = engine::Normalized(glm::cross(engine::vec::up, v.forward));
  v.up = glm::cross(v.forward, v.right);
  v.tanHalf = std::tan(fovDegrees * 0.5f * engine::kDeg2Rad);
  v.aspect = aspect;
  return v;
}

engine::Vector3 PlayAreaFraming::View::Project(const engine::Vector3& eye, const engine::Vector3& point) const {
  const engine::Vector3 d = point - eye;
  const float z = glm::dot(d, forward);
  if (std::abs(z) < 1e-6f || tanHalf <= 0 || aspect <= 0) return {0.5f, 0.5f, z};
  const float x = glm::dot(d, right) / (z * tanHalf * aspect);
  const float y = glm::dot(d, up) / (z * tanHalf);
  return {0.5f + 0.5f * x, 0.5f + 0.5f * y, z};
}

engine::Vector3 PlayAreaFraming::Project(const engine::Vector3& eye, const engine::Vector3& look, float fovDegrees,
                                         float aspect, const engine::Vector3& point) {
  return View::Of(eye - look, fovDegrees, aspect).Project(eye, point);
}

bool PlayAreaFraming::Fits(const View& view, float zoom, const engine::Vector3& lean, const engine::Vector3& avatar,
                           const engine::Vector3* goal, bool withKept) const {
  const engine::Vector3 eye = avatar + lean + baseOffset_ * zoom;
  auto in = [&](const engine::Vector3& p) { return Inside(view.Project(eye, p), safeMin, safeMax); };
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

float PlayAreaFraming::NearGroundZ(const View& view, float zoom, const engine::Vector3& lean,
                                   const engine::Vector3& avatar) const {
  const engine::Vector3 eye = avatar + lean + baseOffset_ * zoom;
  const engine::Vector3 bottom = view.forward - view.up * view.tanHalf;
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
  const View view = View::Of(baseOffset_, fovDegrees_, aspect);
  // Where leaning may go: toward the goal; with none, toward the middle of the kept points near by.
  engine::Vector3 toGoal = goal ? *goal - avatar : engine::Vector3(0.0f);
  engine::Vector3 toKept(0.0f);
  int kept = 0;
  for (const engine::Vector3& p : keptInView)
    if (engine::Distance(p, avatar) <= keepRadius) toKept += p - avatar, ++kept;
  if (kept > 0) toKept /= static_cast<float>(kept);
  toGoal.y = toKept.y = 0;
  // The first lean (least first) that frames everything at `zoom`, or -1.
  auto leanAt = [&](float zoom, bool withKept, const engine::Vector3& toward) -> int {
    for (size_t i = 0; i < kLeanShares.size(); ++i) {
      if (Fits(view, zoom, ClampLength(toward * kLeanShares[i], maxLean), avatar, goal, withKept)) return static_cast<int>(i);
      if (toward == engine::Vector3(0.0f)) break;  // nothing to lean toward
    }
    return -1;
  };
  bool found = false;
  bool withKept = true;
  // First with the points kept in view (built buildings), standing back no further than keepMaxZoom
  // for them; then, if they can't all be had so, without them. Standing back only ever shows more, so
  // the least zoom that frames everything is bisected for.
  for (int pass = 0; pass < 2 && !found; ++pass) {
    withKept = pass == 0;
    if (withKept && kept == 0) continue;
    const engine::Vector3 toward = goal || !withKept ? toGoal : toKept;
    const float top = withKept ? std::clamp(keepMaxZoom, widthZoom, hi) : hi;
    if (leanAt(top, withKept, toward) < 0) continue;
    float fits = top, fails = widthZoom;
    if (leanAt(widthZoom, withKept, toward) >= 0) fits = widthZoom;
    for (int i = 0; i < kZoomBisections && fits > fails; ++i) {
      const float mid = 0.5f * (fits + fails);
      (leanAt(mid, withKept, toward) >= 0 ? fits : fails) = mid;
    }
    frame.zoom = fits;
    frame.lean = ClampLength(toward * kLeanShares[static_cast<size_t>(leanAt(fits, withKept, toward))], maxLean);
    found = true;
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
  const float beyond = nearEdgeZ - NearGroundZ(view, frame.zoom, frame.lean, avatar);
  for (float shift = beyond; shift > 0.05f; shift *= 0.5f) {
    const engine::Vector3 lean = frame.lean + engine::Vector3(0, 0, shift);
    if (Fits(view, frame.zoom, lean, avatar, goal, withKept)) {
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
  // Planned a few times a second: the easing below makes the steps invisible, and a frame is spared.
  const int frameCount = engine::Time::frameCount();
  if (instant || frameCount - plannedFrame_ >= kPlanEveryFrames || frameCount < plannedFrame_) {
    plannedFrame_ = frameCount;
    planned_ = Plan(camera->aspect(), followed->position(), goal ? &*goal : nullptr);
  }
  const Frame& frame = planned_;
  const float share = instant ? 1.0f : 1.0f - std::exp(-std::max(response, 0.0f) * engine::Time::deltaTime());
  controller->zoom += (frame.zoom - controller->zoom) * share;
  controller->lean += (frame.lean - controller->lean) * share;
  return true;
}

}  // namespace frostpick
