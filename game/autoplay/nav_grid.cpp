/*
 * Lays a rectangle of ground out as a row-major cell array and runs Dijkstra's algorithm over it,
 * so one flood from the walker answers questions about many targets. The order of calls matters:
 * Reset sizes and clears everything, Block and BlockDisc mark cells, Survey fills the distances
 * and back-links, and Find and PathTo only read those. Cells blocked after a survey change nothing
 * in its results until the next one. Blocks outlast a survey, so the same layout can be surveyed
 * again from another place.
 */
#include "game/autoplay/nav_grid.h"

#include <algorithm>
#include <cmath>

namespace frostpick::Autoplay {
namespace {

using engine::Vector2;

// Whole numbers keep distance comparisons exact; 14 to 10 stands in for the square root of two.
// Even a way through all 16384 cells at 14 each stays near 229000, far below kUnreached.
constexpr int32_t kStraight = 10;  // a step to a side neighbour, in tenths of a cell
constexpr int32_t kDiagonal = 14;
constexpr int kStartSearch = 3;    // cells around a blocked start looked at for a free one


}  // namespace

NavGrid::NavGrid() {
  blocked_.reserve(MaxCells());
  distance_.reserve(MaxCells());
  from_.reserve(MaxCells());
  // Every cell is pushed at most once per neighbour that improves it.
  open_.reserve(static_cast<size_t>(MaxCells()) * 8 + 1);
}

void NavGrid::Reset(Vector2 min, Vector2 max, float cell) {
  // An empty or inverted box still yields a side of one cell, so the divisions below give at least
  // one row and column.
  const Vector2 size = glm::max(max - min, Vector2(cell));
  // With cell 1, an area of 200 by 50 gets cells of 200 / 128 = 1.5625, hence 128 by 32 of them.
  cell_ = std::max({cell, size.x / kMaxSide, size.y / kMaxSide});
  width_ = std::clamp(static_cast<int>(std::ceil(size.x / cell_)), 1, kMaxSide);
  height_ = std::clamp(static_cast<int>(std::ceil(size.y / cell_)), 1, kMaxSide);
  origin_ = min;
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  blocked_.assign(n, 0);
  distance_.assign(n, kUnreached);
  from_.assign(n, -1);
}

void NavGrid::Block(Vector2 min, Vector2 max) {
  // Cells whose centre (origin + (i + 0.5) * cell) lies in [min, max].
  const int x0 = std::max(0, static_cast<int>(std::ceil((min.x - origin_.x) / cell_ - 0.5f)));
  // With origin 0 and cell 1, a box from 1.2 to 3.6 covers indices 1 to 3 (centres 1.5, 2.5, 3.5).
  // One from 1.6 to 2.4 holds no centre: the first index comes out above the last and the loop
  // does not run.
  const int z0 = std::max(0, static_cast<int>(std::ceil((min.y - origin_.y) / cell_ - 0.5f)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((max.x - origin_.x) / cell_ - 0.5f)));
  const int z1 = std::min(height_ - 1, static_cast<int>(std::floor((max.y - origin_.y) / cell_ - 0.5f)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) blocked_[static_cast<size_t>(z * width_ + x)] = 1;
}

void NavGrid::BlockDisc(Vector2 centre, float radius) {
  const int x0 = std::max(0, static_cast<int>(std::floor((centre.x - radius - origin_.x) / cell_)));
  const int z0 = std::max(0, static_cast<int>(std::floor((centre.y - radius - origin_.y) / cell_)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((centre.x + radius - origin_.x) / cell_)));
  const int z1 = std::min(height_ - 1, static_cast<int>(std::floor((centre.y + radius - origin_.y) / cell_)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      if (glm::distance(CentreOf(z * width_ + x), centre) <= radius) blocked_[static_cast<size_t>(z * width_ + x)] = 1;
}

Vector2 NavGrid::CentreOf(int32_t cell) const {
  const int x = cell % width_, z = cell / width_;
  return origin_ + Vector2((static_cast<float>(x) + 0.5f) * cell_, (static_cast<float>(z) + 0.5f) * cell_);
}

int32_t NavGrid::CellAt(Vector2 p) const {
  const float fx = std::floor((p.x - origin_.x) / cell_), fz = std::floor((p.y - origin_.y) / cell_);
  // The range is tested while still in floats, since converting an out-of-range float to an
  // integer is undefined; the negated form also turns NaN into -1.
  if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(width_) && fz < static_cast<float>(height_))) return -1;
  return static_cast<int32_t>(fz) * width_ + static_cast<int32_t>(fx);
}

// Outside counts as not free, so the survey can probe neighbours at the edge without bounds checks
// of its own.
bool NavGrid::Free(int x, int z) const {
  return x >= 0 && z >= 0 && x < width_ && z < height_ && !blocked_[static_cast<size_t>(z * width_ + x)];
}

bool NavGrid::Blocked(Vector2 p) const {
  const int32_t c = CellAt(p);
  return c < 0 || blocked_[static_cast<size_t>(c)];
}

bool NavGrid::Clear(Vector2 a, Vector2 b) const {
  const float length = glm::distance(a, b);
  // Samples lie at most half a cell apart, both ends included: a length of 3.2 with cell 1 takes 7
  // steps. The minimum of 1 avoids dividing by zero when the points coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
  for (int i = 0; i <= steps; ++i)
    if (Blocked(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)))) return false;
  return true;
}

bool NavGrid::Survey(Vector2 from) {
  std::fill(distance_.begin(), distance_.end(), kUnreached);
  std::fill(from_.begin(), from_.end(), -1);
  open_.clear();
  int32_t start = CellAt(from);
  if (start < 0 || blocked_[static_cast<size_t>(start)]) {
    // Pressed against a wall (or just outside the grid): the nearest free cell close by.
    const int sx = std::clamp(static_cast<int>(std::floor((from.x - origin_.x) / cell_)), 0, width_ - 1);
    const int sz = std::clamp(static_cast<int>(std::floor((from.y - origin_.y) / cell_)), 0, height_ - 1);
    start = -1;
    float best = 0;
    for (int dz = -kStartSearch; dz <= kStartSearch; ++dz)
      for (int dx = -kStartSearch; dx <= kStartSearch; ++dx) {
        if (!Free(sx + dx, sz + dz)) continue;
        const int32_t c = (sz + dz) * width_ + sx + dx;
        const float d = glm::distance(CentreOf(c), from);
        if (start < 0 || d < best) start = c, best = d;
      }
    // Every distance is still kUnreached here, so a later Find returns cell -1 and PathTo an empty
    // path.
    if (start < 0) return false;
  }
  // The standard heap keeps the largest element on top; the reversed comparison brings up the
  // nearest cell instead.
  const auto later = [](const Open& a, const Open& b) { return a.distance > b.distance; };
  distance_[static_cast<size_t>(start)] = 0;
  open_.push_back({0, start});
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const Open at = open_.back();
    open_.pop_back();
    // Entries are not updated in place. A cell reached diagonally from 28 is queued at 42, then
    // straight from 30 at 40; the 42 entry is stale when it surfaces.
    if (at.distance > distance_[static_cast<size_t>(at.cell)]) continue;
    const int x = at.cell % width_, z = at.cell / width_;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dz == 0) || !Free(x + dx, z + dz)) continue;
        // A diagonal step only where both side cells are free: no cutting a corner of a wall.
        if (dx != 0 && dz != 0 && (!Free(x + dx, z) || !Free(x, z + dz))) continue;
        const int32_t next = (z + dz) * width_ + x + dx;
        const int32_t d = at.distance + (dx != 0 && dz != 0 ? kDiagonal : kStraight);
        // Equal distances are dropped too, so only a real improvement adds to the heap.
        if (d >= distance_[static_cast<size_t>(next)]) continue;
        distance_[static_cast<size_t>(next)] = d;
        from_[static_cast<size_t>(next)] = at.cell;
        open_.push_back({d, next});
        std::push_heap(open_.begin(), open_.end(), later);
      }
  }
  return true;
}

NavGrid::Reach NavGrid::Find(Vector2 target, float within) const {
  Reach best;
  float bestScore = 0;
  const auto consider = [&](int32_t c, bool near) {
    const int32_t d = distance_[static_cast<size_t>(c)];
    if (d == kUnreached) return;
    const float walk = static_cast<float>(d) * cell_ / static_cast<float>(kStraight);
    // A cell 4 units' walk away with a gap of 1 scores 5 and beats one on the target after a walk
    // of 6.
    const float gap = glm::distance(CentreOf(c), target);
    // Near the target the shortest whole way wins; from afar, the cell that gets closest.
    const float score = near ? walk + gap : gap;
    if (best.cell < 0 || score < bestScore) best = {c, walk, gap}, bestScore = score;
  };
  const int x0 = std::max(0, static_cast<int>(std::floor((target.x - within - origin_.x) / cell_)));
  const int z0 = std::max(0, static_cast<int>(std::floor((target.y - within - origin_.y) / cell_)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((target.x + within - origin_.x) / cell_)));
  const int z1 = std::min(height_ - 1, static_cast<int>(std::floor((target.y + within - origin_.y) / cell_)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const int32_t c = z * width_ + x;
      if (glm::distance(CentreOf(c), target) <= within) consider(c, true);
    }
  // The whole grid is scanned only when no cell within range was reached; the result's gap then
  // exceeds `within`, which tells the two cases apart.
  if (best.cell >= 0) return best;
  for (int32_t c = 0; c < width_ * height_; ++c) consider(c, false);
  return best;
}

void NavGrid::PathTo(const Reach& reach, std::vector<Vector2>& out) const {
  out.clear();
  if (reach.cell < 0) return;
  // Follows the back-links from the end, so `reach` must come from the current survey. The start
  // has no link and is left out; a reach at the start itself gives no waypoints.
  for (int32_t c = reach.cell; c >= 0 && from_[static_cast<size_t>(c)] >= 0; c = from_[static_cast<size_t>(c)])
    out.push_back(CentreOf(c));
  std::reverse(out.begin(), out.end());
}

}  // namespace frostpick::Autoplay
