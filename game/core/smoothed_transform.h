#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick::Helpers {

// Remembers its object's recent world positions and rotations and offers their averages.
class SmoothedTransform : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<SmoothedTransform>& f);

  // Designer settings: the most samples kept.
  int positionHistoryLength = 30;
  int quaternionHistoryLength = 30;

  void Start() override;
  void Update() override;

  // Mean of the newest min(steps, samples) positions; steps is at least 1.
  engine::Vector3 GetSmoothedPosition(int steps = 5) const;
  engine::Quaternion GetSmoothedRotation(int steps = 5) const;

  static engine::Quaternion AverageQuaternion(engine::Vector4& cumulative, engine::Quaternion newRotation,
                                              const engine::Quaternion& firstRotation, int addAmount);
  // True when the four-component dot product is below 0.
  static bool AreQuaternionsClose(const engine::Quaternion& q1, const engine::Quaternion& q2);
  static engine::Quaternion InverseSignQuaternion(const engine::Quaternion& q);
  static engine::Quaternion NormalizeQuaternion(float x, float y, float z, float w);

  const std::vector<engine::Vector3>& PosHistory() const { return posHistory_; }
  const std::vector<engine::Quaternion>& QuatHistory() const { return quatHistory_; }

 private:
  void Sample();
  std::vector<engine::Vector3> posHistory_;
  std::vector<engine::Quaternion> quatHistory_;
};

}  // namespace frostpick::Helpers
