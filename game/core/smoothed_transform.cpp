/*
 * Smooths an object's motion by averaging its recent world positions and rotations. Start seeds
 * both histories with one sample; each Update appends another at the back and trims the oldest
 * from the front, so the getters read backwards from the end. Rotations are summed as
 * four-component vectors once their signs agree, then normalized.
 */
#include "game/core/smoothed_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace frostpick::Helpers {

void SmoothedTransform::Reflect(engine::Fields<SmoothedTransform>& f) {
  f.Field("positionHistoryLength", &SmoothedTransform::positionHistoryLength)
      .Field("quaternionHistoryLength", &SmoothedTransform::quaternionHistoryLength);
}

using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

void SmoothedTransform::Start() {
  // Room for one sample past the length, so the steady frame's append-then-trim never allocates.
  posHistory_.clear();
  quatHistory_.clear();
  posHistory_.reserve(static_cast<size_t>(std::max(positionHistoryLength, 1)) + 1);
  quatHistory_.reserve(static_cast<size_t>(std::max(quaternionHistoryLength, 1)) + 1);
  Sample();
}

void SmoothedTransform::Update() {
  Sample();
  auto trim = [](auto& history, int length) {
    size_t keep = static_cast<size_t>(std::max(length, 0));
    // With length 30, the 31st sample makes one element go from the front. A length of 0 or less
    // empties the history, and the getters then return the zero vector or identity.
    if (history.size() > keep) history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(history.size() - keep));
  };
  trim(posHistory_, positionHistoryLength);
  trim(quatHistory_, quaternionHistoryLength);
}

void SmoothedTransform::Sample() {
  posHistory_.push_back(transform().position());
  quatHistory_.push_back(transform().rotation());
}

Vector3 SmoothedTransform::GetSmoothedPosition(int steps) const {
  steps = std::max(1, steps);
  size_t n = std::min(posHistory_.size(), static_cast<size_t>(steps));
  if (n == 0) return Vector3(0.0f);
  Vector3 sum(0.0f);
  // With 30 samples and 5 steps this sums indices 25 to 29.
  for (size_t i = posHistory_.size() - n; i < posHistory_.size(); ++i) sum += posHistory_[i];
  return sum / static_cast<float>(n);
}

Quaternion SmoothedTransform::GetSmoothedRotation(int steps) const {
  // A lone sample is returned whatever steps is; otherwise steps of 0 or less gives identity,
  // while the position getter raises it to 1.
  if (quatHistory_.size() == 1) return quatHistory_.front();
  Vector4 cumulative(0.0f);
  Quaternion result = engine::IdentityRotation();
  const size_t n = std::min(quatHistory_.size(), static_cast<size_t>(std::max(0, steps)));
  if (n == 0) return result;
  const Quaternion first = quatHistory_.back();
  for (size_t k = 1; k <= n; ++k) {
    const Quaternion& q = quatHistory_[quatHistory_.size() - k];
    result = AverageQuaternion(cumulative, q, first, static_cast<int>(k));
  }
  return result;
}

Quaternion SmoothedTransform::AverageQuaternion(Vector4& cumulative, Quaternion newRotation, const Quaternion& firstRotation,
                                                int addAmount) {
  // q and -q are the same rotation but would cancel in a sum. Samples whose dot product with the
  // reference is 0 or more, the reference itself included, are negated, so the sum gathers on the
  // side opposite the reference: a newest sample of w = 1 enters as w = -1, still the same
  // rotation.
  if (!AreQuaternionsClose(newRotation, firstRotation)) newRotation = InverseSignQuaternion(newRotation);
  cumulative += Vector4(newRotation.x, newRotation.y, newRotation.z, newRotation.w);
  // addAmount must count the samples summed so far, this one included, and cumulative must start
  // at zero.
  Vector4 mean = cumulative / static_cast<float>(addAmount);
  return NormalizeQuaternion(mean.x, mean.y, mean.z, mean.w);
}

bool SmoothedTransform::AreQuaternionsClose(const Quaternion& q1, const Quaternion& q2) {
  return q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w < 0;
}

Quaternion SmoothedTransform::InverseSignQuaternion(const Quaternion& q) { return Quaternion(-q.w, -q.x, -q.y, -q.z); }

Quaternion SmoothedTransform::NormalizeQuaternion(float x, float y, float z, float w) {
  // Divides by the length: a rotation must stay unit length. (Dividing by the squared length, as an
  // older version of this helper did, returns non-unit quaternions for every average of unequal samples.)
  float lengthSq = x * x + y * y + z * z + w * w;
  // A zero-length sum has no direction, and dividing by its length would give NaN.
  if (lengthSq <= 0) return engine::IdentityRotation();
  float inv = 1.0f / std::sqrt(lengthSq);
  return Quaternion(w * inv, x * inv, y * inv, z * inv);
}

}  // namespace frostpick::Helpers

