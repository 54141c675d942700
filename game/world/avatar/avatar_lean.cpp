#include "game/world/avatar/avatar_lean.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace frostpick {
namespace {
// Longer than any physics step: a body still for this long has stopped, not just missed a step.
constexpr float kStandingAfterSeconds = 0.1f;

float YawDegrees(const engine::Transform& t) {
  const engine::Vector3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// The shortest way from `from` to `to`, in (-180, 180].
float DeltaDegrees(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace

void AvatarLean::Reflect(engine::Fields<AvatarLean>& f) {
  f.Field("rollPerTurnRate", &AvatarLean::rollPerTurnRate)
      .Field("maxRollDegrees", &AvatarLean::maxRollDegrees)
      .Field("easeSeconds", &AvatarLean::easeSeconds)
      .Field("movingSpeed", &AvatarLean::movingSpeed);
}

void AvatarLean::Start() { Sample(); }

void AvatarLean::Sample() {
  const engine::Transform* body = transform().parent();
  if (!body) return;
  lastYaw_ = YawDegrees(*body);
  lastPosition_ = body->position();
  sinceMove_ = 0.0f;
  sampled_ = true;
}

void AvatarLean::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  const engine::Transform* body = transform().parent();
  if (!body || !(dt > 0.0f)) return;  // paused: the lean holds
  if (!sampled_) Sample();
  sinceMove_ += dt;
  const float yaw = YawDegrees(*body);
  const engine::Vector3 position = body->position();
  const float turned = DeltaDegrees(lastYaw_, yaw);
  const engine::Vector3 moved = position - lastPosition_;
  const float distance = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  if (distance > 0.0f || turned != 0.0f) {
    const float speed = distance / sinceMove_;
    const float rate = turned / sinceMove_;
    // Yaw grows turning right; leaning right is a roll the other way round the forward axis.
    target_ = speed >= movingSpeed
                  ? std::clamp(rate * rollPerTurnRate, -maxRollDegrees, maxRollDegrees)
                  : 0.0f;
    lastYaw_ = yaw;
    lastPosition_ = position;
    sinceMove_ = 0.0f;
  } else if (sinceMove_ > kStandingAfterSeconds) {
    target_ = 0.0f;
  }
  const float follow = easeSeconds > 0.0f ? 1.0f - std::exp(-dt / easeSeconds) : 1.0f;
  roll_ += (target_ - roll_) * follow;
  transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, -roll_));
}

}  // namespace frostpick
