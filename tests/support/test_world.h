#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::testing {

// A world on a manual clock with the log captured: build objects in code, step frames, assert on the log.
class TestWorld {
 public:
  TestWorld();
  ~TestWorld();

  World& world() { return *world_; }
  ManualClock& clock() { return *clock_; }
  LogCapture& log() { return *log_; }

  // Runs `frames` frames, each advancing real time by `realDelta` (game time by realDelta × timeScale).
  void Step(int frames = 1, double realDelta = 1.0 / 60.0);
  // Runs frames of `realDelta` until at least `seconds` of real time have passed.
  void StepSeconds(double seconds, double realDelta = 1.0 / 60.0);
  GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

 private:
  std::unique_ptr<LogCapture> log_;
  ManualClock* clock_;
  std::unique_ptr<World> world_;
};

// gtest fixture with a fresh TestWorld per test.
class WorldTest : public ::testing::Test {
 protected:
  TestWorld tw;
  World& world() { return tw.world(); }
  LogCapture& log() { return tw.log(); }
  void Step(int frames = 1, double realDelta = 1.0 / 60.0) { tw.Step(frames, realDelta); }
  GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr) {
    return tw.Create(std::move(name), parent);
  }
};

}  // namespace engine::testing
