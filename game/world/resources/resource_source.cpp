/*
 * Lowers and raises one amount: Mine takes units, and Restore gives them back on a repeating
 * timer. Whether a tick may restore depends on lastHitTime_, written by Mine, and isInCamera_,
 * refreshed by a second timer. Start fills the source and begins both timers, so an override has
 * to call it.
 */
#include "game/world/resources/resource_source.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/mediator.h"
#include "game/core/rounding.h"
#include "game/world/resources/resource_mined.h"

namespace frostpick {

namespace {
constexpr const char* kRestore = "Restore";
constexpr const char* kCheckInCamera = "CheckInCamera";
constexpr double kViewCheckPeriod = 0.5;
constexpr float kViewMargin = 0.2f;
}  // namespace

void ResourceSource::Reflect(engine::Fields<ResourceSource>& f) {
  f.Field("type", &ResourceSource::type)
      .Field("initialAmount", &ResourceSource::initialAmount)
      .Field("minePerHit", &ResourceSource::minePerHit)
      .Field("restoreAmount", &ResourceSource::restoreAmount)
      .Field("restorePeriod", &ResourceSource::restorePeriod)
      .Field("restoreStartTime", &ResourceSource::restoreStartTime)
      .Field("inViewRestoreDelay", &ResourceSource::inViewRestoreDelay);
}

void ResourceSource::Start() {
  amount = std::max(initialAmount, int32_t{0});
  ScheduleRestore(restorePeriod);
  InvokeRepeating(kCheckInCamera, 0, kViewCheckPeriod, [this] { CheckInCamera(); });
}

void ResourceSource::ScheduleRestore(double delaySeconds) {
  // Without the cancel, the earlier timer would go on ticking beside the new one and regrowth
  // would speed up with each hit.
  CancelInvoke(kRestore);
  InvokeRepeating(kRestore, delaySeconds, restorePeriod, [this] { Restore(); });
}

void ResourceSource::CheckInCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    isInCamera_ = false;  // nobody is looking
    return;
  }
  const engine::Vector3 v = camera->WorldToViewportPoint(transform().position());
  // The viewport spans 0 to 1, so x = -0.1 still counts as in view and x = 1.3 doesn't. The test
  // on z rejects points behind the camera, whose x and y can fall in the same range.
  isInCamera_ = v.x > -kViewMargin && v.x < 1 + kViewMargin && v.y > -kViewMargin && v.y < 1 + kViewMargin && v.z > 0;
}

void ResourceSource::Restore() {
  if (isInCamera_ && engine::Time::timeAsDouble() - lastHitTime_ < inViewRestoreDelay) return;
  const int32_t before = amount;
  amount = std::min(Helpers::SaturatingAdd(amount, restoreAmount), initialAmount);
  // This also protects units above a lowered cap: 8 left with an initialAmount of 5 stays 8.
  amount = std::max(amount, before);  // a negative restoreAmount never mines
  if (amount != before) UpdateView();
}

void ResourceSource::Mine(float miningEfficiency) {
  const float units = static_cast<float>(minePerHit) * miningEfficiency;
  // With minePerHit 1 and efficiency 2.5, the 2.5 units round to 2, and a source holding 1 gives
  // just that 1. A product of 0.5 or less rounds to 0 and ends the hit below.
  int32_t n = Helpers::RoundToInt(units);
  n = std::min(n, amount);
  if (n <= 0) return;
  amount -= n;
  lastHitTime_ = engine::Time::timeAsDouble();
  // Postponed first, so that a failing view hook can't leave the old schedule in place.
  ScheduleRestore(restoreStartTime);
  // The amount is already reduced here, so a subscriber that reads the source sees what is left
  // after the hit.
  Helpers::Mediator::PostInScene(GameMessages::ResourceMined(this, n));
  UpdateView();
  OnHit();
}

void ResourceSource::OnAmountUpdate() {
  for (engine::Collider* collider : GetComponents<engine::Collider>()) collider->SetEnabled(amount > 0);
}

}  // namespace frostpick
