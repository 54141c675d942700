#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace frostpick::Autoplay {

// The ground plane (world x and z) as a coarse grid of cells that are free or blocked, and the shortest
// ways across it. Walls, water, rocks and buildings are laid in as boxes already grown by the walker's
// radius, so a free cell is one the walker's centre may stand on.
//
// `Survey(from)` measures the walking distance from `from` to every cell it can reach (8 neighbours,
// no corner cutting); `Reach` and `PathTo` then answer for any number of targets from that one survey.
// Storage for the largest grid is reserved at construction, so laying in, surveying and path finding
// allocate nothing.
class NavGrid {
 public:
  static constexpr int kMaxSide = 128;
  static constexpr int32_t kUnreached = INT32_MAX;

  NavGrid();

  // Empties the grid and makes it cover `min`..`max` with square cells of at least `cell` units (coarser
  // when the area would need more than kMaxSide cells a side).
  void Reset(engine::Vector2 min, engine::Vector2 max, float cell);
  // Blocks every cell whose centre lies in the box.
  void Block(engine::Vector2 min, engine::Vector2 max);
  // Blocks every cell whose centre lies within `radius` of `centre`.
  void BlockDisc(engine::Vector2 centre, float radius);

  bool Blocked(engine::Vector2 p) const;
  // True when a walker's centre can go straight from `a` to `b` over free cells only.
  bool Clear(engine::Vector2 a, engine::Vector2 b) const;

  // Walking distances from `from` (from the nearest free cell when `from` itself is blocked, within a
  // few cells). False when no free cell is near.
  bool Survey(engine::Vector2 from);

  // The surveyed way to `target` that ends closest to it: the reached cell within `within` units of the
  // target with the shortest walk, else the reached cell nearest the target. `walk` is the walking
  // distance to that cell, `gap` what is left from there to the target in a straight line.
  struct Reach {
    int32_t cell = -1;
    float walk = 0;
    float gap = 0;
  };
  Reach Find(engine::Vector2 target, float within) const;

  // The waypoints (cell centres) from the surveyed start to `reach.cell`, first step first. Overwrites
  // `out`, whose capacity is kept (reserve MaxCells() once).
  void PathTo(const Reach& reach, std::vector<engine::Vector2>& out) const;

  static constexpr int MaxCells() { return kMaxSide * kMaxSide; }
  float CellSize() const { return cell_; }
  engine::Vector2 CentreOf(int32_t cell) const;

 private:
  int32_t CellAt(engine::Vector2 p) const;  // -1 outside
  bool Free(int x, int z) const;

  engine::Vector2 origin_{0.0f};
  float cell_ = 1;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> blocked_;
  std::vector<int32_t> distance_;  // tenths of a cell; kUnreached where the survey did not come
  std::vector<int32_t> from_;      // the cell the shortest walk came from (-1 at the start)
  struct Open {
    int32_t distance;
    int32_t cell;
  };
  std::vector<Open> open_;  // the survey's heap
};

}  // namespace frostpick::Autoplay
