#pragma once
// Bullet's constraint solver with its working arrays sized ahead. Internal to engine/physics.
#include "engine/physics/internal/bullet_include.h"

namespace engine::physics_detail {

// Bullet sizes the solver's working arrays (its bodies, contact rows, friction rows and their orders)
// to each step's need, most of them exactly: every new peak of bodies or contacts solved together
// takes a block from the heap, in the middle of play, long after the warm-up (one more pickup awake
// than ever before). They are given room for every body of the world, with four contacts each (a box
// resting on the ground), as bodies come in, and doubled when the world outgrows them.
class PresizedSolver final : public btSequentialImpulseConstraintSolver {
 public:
  static constexpr int kContactsPerBody = 4;
  // The world holds `bodies` moving bodies now.
  void MakeRoom(int bodies);
  int room() const { return room_; }

 private:
  int room_ = 0;
};

}  // namespace engine::physics_detail
