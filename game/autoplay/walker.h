#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/autoplay/nav_grid.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace frostpick::Autoplay {

// Finds the built-in player's way across a level: a grid of the ground laid from the level's standing
// colliders (fences, water, rocks, trees, buildings, the ice itself), the shortest way to a target over
// it, and the direction to drag this frame to follow that way.
//
// It also notices when the avatar is held where the grid says it is free (a pickup pushed against a
// wall, a building that just turned solid): it steps back, marks the spot as blocked for a while and
// finds another way. `Stucks()` counts those since the last `Start`, so the caller can give a goal up.
//
// The grid, the way and the marks are kept storage; after `Gather` nothing allocates.
class Walker {
 public:
  static constexpr float kClearance = 0.45f;  // the avatar's radius and a little room
  // More round a ball or a tree: the gap between two rocks that the avatar would only just fit
  // through is left shut, as squeezed in there it is pushed about.
  static constexpr float kRoundClearance = 0.55f;
  static constexpr float kTightClearance = 0.41f;
  static constexpr float kCell = 0.3f;

  Walker();

  // The colliders of the loaded scenes (called at a scan); those that stand in the way are picked each
  // time the grid is laid, so buildings that turn solid and objects switched on or off are followed.
  void Gather(engine::World& world);
  // Lays the grid from the colliders as they stand now (and the marks still in force).
  void Lay(engine::Vector2 around, double now);
  // Walking distances from `from` over the grid as last laid.
  bool Survey(engine::Vector2 from) { return grid_.Survey(from); }
  // The surveyed way to `target` (see NavGrid::Find).
  NavGrid::Reach Reach(engine::Vector2 target, float within) const { return grid_.Find(target, within); }

  // A new walk (a new goal): the way is planned afresh and the stuck count starts over.
  void Start();
  // The direction (length 1) to drag this frame toward `target`; `within` is how close counts as there.
  // Zero while it pauses between a step back and the next try.
  engine::Vector2 Toward(engine::Vector2 at, engine::Vector2 target, float within, double now);
  // Not dragging this frame (standing at a source, in a site, at a menu): no stuck is counted.
  void Stand(engine::Vector2 at, double now);

  // For a while the grid leaves the avatar only its own radius round walls: a building that turned
  // solid beside it may have closed it in by the grid's margin, not by the walls themselves.
  void Squeeze(double until) { squeezeUntil_ = until; }

  // Spots marked as blocked may have shut a way that is open after all (a pickup since moved on).
  bool ForgetMarks(double now);

  int Stucks() const { return stucks_; }
  // Length of the way as last planned, straight gap at its end included.
  float Remaining() const { return remaining_; }

 private:
  void Plan(engine::Vector2 at, engine::Vector2 target, float within, double now);
  void Mark(engine::Vector2 at, double now);

  NavGrid grid_;
  std::vector<engine::Ref<engine::Collider>> colliders_;
  std::vector<engine::Vector2> way_;
  size_t next_ = 0;  // the first waypoint not yet passed
  bool planned_ = false;
  engine::Vector2 plannedTarget_{0.0f};
  double plannedAt_ = 0;
  float remaining_ = 0;

  // Held in place: where the avatar last made headway, and when.
  engine::Vector2 anchor_{0.0f};
  double anchorTime_ = 0;
  engine::Vector2 heading_{0.0f, 1.0f};
  double backOffUntil_ = 0;
  engine::Vector2 backOff_{0.0f};
  int stucks_ = 0;
  double squeezeUntil_ = -1;

  struct Blocked {
    engine::Vector2 at{0.0f};
    double until = -1;
  };
  std::array<Blocked, 16> marks_{};
  size_t nextMark_ = 0;
};

}  // namespace frostpick::Autoplay
