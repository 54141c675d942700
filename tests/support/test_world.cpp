/*
 * Runs a world on a hand-driven clock with a fixed random seed, so each test starts from the same
 * state.
 */
#include "tests/support/test_world.h"

#include "engine/core/random.h"

namespace engine::testing {

TestWorld::TestWorld() : log_(std::make_unique<LogCapture>(true)) {
  auto clock = std::make_unique<ManualClock>();
  // Taken before the move, since the world then owns the clock.
  clock_ = clock.get();
  world_ = std::make_unique<World>(std::move(clock));
  Random::InitState(12345);
}

TestWorld::~TestWorld() {
  world_.reset();
  log_.reset();
}

void TestWorld::Step(int frames, double realDelta) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(realDelta);
    world_->RunFrame(realDelta);
  }
}

void TestWorld::StepSeconds(double seconds, double realDelta) {
  // The 1e-9 slack keeps rounding in summed deltas from costing an extra frame.
  double start = world_->time().realtimeSinceStartup;
  while (world_->time().realtimeSinceStartup - start < seconds - 1e-9) Step(1, realDelta);
}

GameObject& TestWorld::Create(std::string name, Transform* parent) { return GameObject::Create(std::move(name), parent); }

}  // namespace engine::testing
