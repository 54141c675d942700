#pragma once
// Switches for the paths this module takes past Bullet's stock ones. Internal to engine/physics.
namespace engine::physics_detail {

// Every one is on in the game. A benchmark turns one off to set it beside Bullet's own path in the
// same program (bench/physics.cpp, BM_PhysicsFastPath): a fast path that no longer buys anything at
// play sizes goes. Read when the path is taken, so switch them between scenes, not inside a step.
struct FastPaths {
  bool batchedEntry = true;    // batched_broadphase.h: a batch of objects enters the broadphase at once
  bool bulkLeave = true;       // bulk_entry.h, batched_broadphase.h: objects leave in one pass
  bool looseBounds = true;     // batched_broadphase.h: an overlap twin keeps its bounds while it fits
  bool fetchAhead = true;      // fetch_ahead.h, touching_pairs.h: cache lines asked for a few items ahead
  bool presizedSolver = true;  // presized_solver.h: the solver's arrays sized for every body
};

// Process-wide.
FastPaths& Switches();

}  // namespace engine::physics_detail
