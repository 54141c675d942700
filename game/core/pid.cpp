/*
 * Turns an error into a control output; the integral and last error carry over between Update
 * calls, so each controlled quantity needs its own instance.
 */
#include "game/core/pid.h"

namespace frostpick::Helpers {

// Keeps the accumulated integral and last error.
void PID::SetFactors(float p, float i, float d) {
  pFactor = p;
  iFactor = i;
  dFactor = d;
}

// With factors 1, 0.5 and 0.25, a first error of 2 over 0.5 s gives integral 1, derivative 4 and
// result 2 + 0.5 + 1 = 3.5.
float PID::Update(float currentError, float timeFrame) {
  integral_ += currentError * timeFrame;
  float derivative = (currentError - lastError_) / timeFrame;
  float result = pFactor * currentError + iFactor * integral_ + dFactor * derivative;
  lastError_ = currentError;
  lastResult_ = result;
  return result;
}

void VectorPID::SetFactors(float p, float i, float d) {
  pFactor = p;
  iFactor = i;
  dFactor = d;
}

engine::Vector3 VectorPID::Update(const engine::Vector3& currentError, float timeFrame) {
  integral_ += currentError * timeFrame;
  engine::Vector3 derivative = (currentError - lastError_) / timeFrame;
  engine::Vector3 result = pFactor * currentError + iFactor * integral_ + dFactor * derivative;
  lastError_ = currentError;
  lastResult_ = result;
  return result;
}

}  // namespace frostpick::Helpers
