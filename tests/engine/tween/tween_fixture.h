#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "tests/support/test_world.h"

namespace engine::testing {

// A component with a plain float and an opacity, the shapes game code tweens.
class Probe : public Component {
 public:
  float value = 0;
  int writes = 0;
  float alpha() const { return alpha_; }
  void SetAlpha(float a) {
    alpha_ = a;
    ++writes;
  }

 private:
  float alpha_ = 1;
};

// Steps of 0.1 s make frame counts easy to read.
class TweenTest : public WorldTest {
 protected:
  static constexpr double kDt = 0.1;
  Probe& MakeProbe(const char* name = "probe") { return *Create(name).AddComponent<Probe>(); }
  void Frames(int n) { Step(n, kDt); }
};

}  // namespace engine::testing
