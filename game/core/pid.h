#pragma once
#include "engine/core/math.h"

namespace frostpick::Helpers {

// Proportional-integral-derivative controller on a scalar error.
class PID {
 public:
  PID(float p, float i, float d) : pFactor(p), iFactor(i), dFactor(d) {}
  void SetFactors(float p, float i, float d);
  // `timeFrame` in seconds, above 0. The first call sees the whole error as a step (last error starts at 0).
  float Update(float currentError, float timeFrame);
  float LastResult() const { return lastResult_; }

  float pFactor, iFactor, dFactor;

 private:
  float integral_ = 0, lastError_ = 0, lastResult_ = 0;
};

// The same controller per component of a 3D error.
class VectorPID {
 public:
  VectorPID(float p, float i, float d) : pFactor(p), iFactor(i), dFactor(d) {}
  void SetFactors(float p, float i, float d);
  engine::Vector3 Update(const engine::Vector3& currentError, float timeFrame);
  engine::Vector3 LastResult() const { return lastResult_; }

  float pFactor, iFactor, dFactor;

 private:
  engine::Vector3 integral_{0.0f}, lastError_{0.0f}, lastResult_{0.0f};
};

}  // namespace frostpick::Helpers
