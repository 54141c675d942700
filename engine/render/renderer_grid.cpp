#include "engine/render/renderer_grid.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Renderers a cell holds on average when the grid is sized: fewer cells to test per view against
// fewer renderers per cell handed out in vain.
constexpr float kPerCell = 4.0f;
constexpr float kMinSide = 1.0f;
constexpr int kMaxCellsPerAxis = 1024;
constexpr size_t kMaxCells = 65536;
// A box over more cells than this (far land, a sky dome) is handed to every query instead.
constexpr int kMaxCellsPerRenderer = 256;

// Counts write logs that overflowed, process-wide: every grid then looks at all its renderers once.
uint64_t g_overflows = 0;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool OwnsMesh(const Renderer& r) {
  const auto* filter = r.GetComponent<MeshFilter>();
  return filter && filter->ownsMesh();
}

// The six planes of a clip volume (GL depth): inside where dot(plane.xyz, p) + plane.w >= 0.
std::array<Vector4, 6> Planes(const Matrix4x4& m) {
  auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  std::array<Vector4, 6> planes;
  for (int axis = 0; axis < 3; ++axis) {
    planes[2 * axis] = row(3) + row(axis);
    planes[2 * axis + 1] = row(3) - row(axis);
  }
  return planes;
}

// Whether a box lies wholly outside one of the planes (then nothing in it can be seen).
bool Outside(const std::array<Vector4, 6>& planes, const Vector3& lo, const Vector3& hi) {
  for (const Vector4& p : planes) {
    const Vector3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return true;
  }
  return false;
}

}  // namespace

RendererGrid& RendererGrid::Of(World& world) { return world.Subsystem<RendererGrid>(); }

void RendererGrid::Add(Renderer& renderer) {
  if (renderer.grid_) return;
  int32_t index;
  if (!freeRecords_.empty()) {
    index = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    index = static_cast<int32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[static_cast<size_t>(index)];
  r = Record{};
  r.renderer = &renderer;
  r.sequence = nextSequence_++;
  r.watched = OwnsMesh(renderer);
  if (r.watched) watched_.push_back(index);
  renderer.grid_ = this;
  renderer.gridRecord_ = index;
  ++live_;
  if (!sized_) return;
  Place(index);
  // Many live outside the grid (another level) make the next query cut it afresh. Counted while they
  // stay, so a pool that parks its objects away from the level and shows them again adds nothing.
  const Vector3 c = 0.5f * (r.lo + r.hi);
  r.outside = !(c.x >= x0_ && c.x <= x0_ + static_cast<float>(nx_) * side_ && c.z >= z0_ &&
                c.z <= z0_ + static_cast<float>(nz_) * side_);
  if (r.outside) ++outside_;
}

void RendererGrid::Remove(Renderer& renderer) {
  if (renderer.grid_ != this) return;
  const int32_t index = renderer.gridRecord_;
  Unplace(index);
  Record& r = records_[static_cast<size_t>(index)];
  if (r.watched) watched_.erase(std::find(watched_.begin(), watched_.end(), index));
  if (r.outside) --outside_;
  r = Record{};
  freeRecords_.push_back(index);
  renderer.grid_ = nullptr;
  renderer.gridRecord_ = -1;
  --live_;
}

void RendererGrid::Refresh(Renderer& renderer) {
  if (renderer.grid_ != this) return;
  const int32_t index = renderer.gridRecord_;
  Record& r = records_[static_cast<size_t>(index)];
  const bool watched = OwnsMesh(renderer);
  if (watched != r.watched) {
    if (watched) watched_.push_back(index);
    else watched_.erase(std::find(watched_.begin(), watched_.end(), index));
    r.watched = watched;
  }
  if (sized_) Update(index);
}

void RendererGrid::CellRange(const Vector3& lo, const Vector3& hi, int& x0, int& z0, int& x1, int& z1) const {
  // Clamped while still floats: a box far outside lands in the edge cells without an overflowing cast.
  auto cell = [&](float v, float origin, int count) {
    const float c = std::floor((v - origin) / side_);
    return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(count - 1)));
  };
  x0 = cell(lo.x, x0_, nx_);
  x1 = cell(hi.x, x0_, nx_);
  z0 = cell(lo.z, z0_, nz_);
  z1 = cell(hi.z, z0_, nz_);
}

int32_t RendererGrid::NewEntry() {
  if (freeEntry_ >= 0) {
    const int32_t e = freeEntry_;
    freeEntry_ = entries_[static_cast<size_t>(e)].next;
    return e;
  }
  entries_.push_back({});
  return static_cast<int32_t>(entries_.size() - 1);
}

void RendererGrid::Place(int32_t index) {
  const Bounds b = records_[static_cast<size_t>(index)].renderer->bounds();
  Place(index, b.center - b.extents, b.center + b.extents);
}

void RendererGrid::Place(int32_t index, const Vector3& lo, const Vector3& hi) {
  Record& r = records_[static_cast<size_t>(index)];
  r.lo = lo;
  r.hi = hi;
  if (!Finite(r.lo) || !Finite(r.hi)) {
    r.apart = true;
    apart_.push_back(index);
    return;
  }
  minY_ = std::min(minY_, r.lo.y);
  maxY_ = std::max(maxY_, r.hi.y);
  CellRange(r.lo, r.hi, r.x0, r.z0, r.x1, r.z1);
  if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kMaxCellsPerRenderer) {
    r.apart = true;
    apart_.push_back(index);
    return;
  }
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      const int32_t e = NewEntry();
      const int32_t cell = z * nx_ + x;
      int32_t& head = cells_[static_cast<size_t>(cell)];
      // Entries may have moved when the pool grew: index it afresh.
      Entry& entry = entries_[static_cast<size_t>(e)];
      entry = {index, cell, -1, head, records_[static_cast<size_t>(index)].firstEntry};
      if (head >= 0) entries_[static_cast<size_t>(head)].prev = e;
      head = e;
      records_[static_cast<size_t>(index)].firstEntry = e;
    }
}

void RendererGrid::Unplace(int32_t index) {
  Record& r = records_[static_cast<size_t>(index)];
  if (r.apart) apart_.erase(std::find(apart_.begin(), apart_.end(), index));
  r.apart = false;
  for (int32_t e = r.firstEntry; e >= 0;) {
    Entry& entry = entries_[static_cast<size_t>(e)];
    if (entry.prev >= 0) entries_[static_cast<size_t>(entry.prev)].next = entry.next;
    else cells_[static_cast<size_t>(entry.cell)] = entry.next;
    if (entry.next >= 0) entries_[static_cast<size_t>(entry.next)].prev = entry.prev;
    const int32_t following = entry.nextOfRecord;
    entry.next = freeEntry_;
    freeEntry_ = e;
    e = following;
  }
  r.firstEntry = -1;
  r.x1 = r.x0 - 1;
  r.z1 = r.z0 - 1;
}

void RendererGrid::Update(int32_t index) {
  Record& r = records_[static_cast<size_t>(index)];
  const Bounds b = r.renderer->bounds();
  const Vector3 lo = b.center - b.extents, hi = b.center + b.extents;
  if (!r.apart && Finite(lo) && Finite(hi)) {
    int x0, z0, x1, z1;
    CellRange(lo, hi, x0, z0, x1, z1);
    if (x0 == r.x0 && z0 == r.z0 && x1 == r.x1 && z1 == r.z1) {
      // Same cells: only the height the cells are tested over may need to grow.
      r.lo = lo;
      r.hi = hi;
      minY_ = std::min(minY_, lo.y);
      maxY_ = std::max(maxY_, hi.y);
      return;
    }
  }
  Unplace(index);
  Place(index, lo, hi);
}

void RendererGrid::TakeMoves() {
  if (!Transform::TakeWrites(moved_)) ++g_overflows;
  if (overflowsSeen_ != g_overflows) {
    overflowsSeen_ = g_overflows;
    for (size_t i = 0; i < records_.size(); ++i)
      if (records_[i].renderer) Update(static_cast<int32_t>(i));
    return;
  }
  // What lies on or under each written transform moved with it. A renderer of another world (the log
  // is the process's) is updated in its own grid.
  for (const ObjectId id : moved_) {
    if (!ObjectTable::IsAlive(id)) continue;
    stack_.clear();
    stack_.push_back(static_cast<GameObject*>(ObjectTable::Resolve(id)));
    while (!stack_.empty()) {
      GameObject* g = stack_.back();
      stack_.pop_back();
      if (auto* renderer = g->GetComponent<Renderer>(); renderer && renderer->grid_) {
        RendererGrid& grid = *renderer->grid_;
        Record& r = grid.records_[static_cast<size_t>(renderer->gridRecord_)];
        const bool seen = &grid == this && r.stamp == stamp_;
        if (&grid == this) r.stamp = stamp_;
        if (!seen && grid.sized_) grid.Update(renderer->gridRecord_);
      }
      for (const auto& child : g->children()) stack_.push_back(child.get());
    }
  }
}

bool RendererGrid::NeedsResize() const {
  return !sized_ || live_ > 2 * sizedFor_ + 64 || 2 * live_ + 64 < sizedFor_ || outside_ > live_ / 4 + 32;
}

void RendererGrid::Resize() {
  float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
  for (const Record& r : records_) {
    if (!r.renderer) continue;
    const Vector3 c = r.renderer->bounds().center;
    if (!std::isfinite(c.x) || !std::isfinite(c.z)) continue;
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minZ = std::min(minZ, c.z);
    maxZ = std::max(maxZ, c.z);
  }
  if (minX > maxX) minX = maxX = minZ = maxZ = 0;
  const float width = std::max(maxX - minX, kMinSide), depth = std::max(maxZ - minZ, kMinSide);
  side_ = std::max(kMinSide, std::sqrt(width * depth * kPerCell / static_cast<float>(std::max<size_t>(live_, 1))));
  auto count = [&](float extent) { return static_cast<int>(std::min(extent / side_ + 1.0f, 1e9f)); };
  while (count(width) > kMaxCellsPerAxis || count(depth) > kMaxCellsPerAxis ||
         static_cast<size_t>(count(width)) * static_cast<size_t>(count(depth)) > kMaxCells)
    side_ *= 1.25f;
  nx_ = count(width);
  nz_ = count(depth);
  x0_ = minX - 0.5f * side_;
  z0_ = minZ - 0.5f * side_;
  cells_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(nz_), -1);
  size_t entries = entries_.size();
  entries_.clear();
  freeEntry_ = -1;
  apart_.clear();
  minY_ = INFINITY;
  maxY_ = -INFINITY;
  for (Record& r : records_) {
    r.firstEntry = -1;
    r.apart = false;
    r.outside = false;
  }
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i].renderer) Place(static_cast<int32_t>(i));
  if (minY_ > maxY_) minY_ = maxY_ = 0;
  // Room for the renderers to wander and for as many again to join before the pool grows.
  entries = std::max(entries, entries_.size());
  entries_.reserve(2 * entries + 1024);
  records_.reserve(2 * records_.size() + 64);
  freeRecords_.reserve(records_.capacity());
  watched_.reserve(2 * watched_.size() + 16);
  apart_.reserve(2 * apart_.size() + 16);
  found_.reserve(2 * live_ + 64);
  stack_.reserve(1024);  // the widest tree that moves at once, as far as it goes without growing
  sizedFor_ = live_;
  outside_ = 0;
  sized_ = true;
}

void RendererGrid::Hand(int32_t index) {
  Record& r = records_[static_cast<size_t>(index)];
  if (r.stamp == stamp_) return;
  r.stamp = stamp_;
  found_.push_back({r.sequence, r.renderer});
}

void RendererGrid::Collect(const Matrix4x4* volumes, int count, std::vector<Renderer*>& out) {
  out.clear();
  found_.clear();
  if (NeedsResize()) Resize();
  ++stamp_;
  TakeMoves();
  for (const int32_t index : watched_) Update(index);
  ++stamp_;
  for (const int32_t index : apart_) Hand(index);
  for (int v = 0; v < count; ++v) {
    const Matrix4x4& m = volumes[v];
    const std::array<Vector4, 6> planes = Planes(m);
    // The cells under the volume's box on the ground: its eight corners, back from clip space.
    const Matrix4x4 back = glm::inverse(m);
    float lx = INFINITY, hx = -INFINITY, lz = INFINITY, hz = -INFINITY;
    bool bounded = true;
    for (int i = 0; i < 8; ++i) {
      const Vector4 c = back * Vector4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
      if (!(c.w > 0) || !std::isfinite(c.x / c.w) || !std::isfinite(c.z / c.w)) bounded = false;
      lx = std::min(lx, c.x / c.w);
      hx = std::max(hx, c.x / c.w);
      lz = std::min(lz, c.z / c.w);
      hz = std::max(hz, c.z / c.w);
    }
    int x0 = 0, z0 = 0, x1 = nx_ - 1, z1 = nz_ - 1;
    if (bounded) CellRange(Vector3(lx, 0, lz), Vector3(hx, 0, hz), x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const Vector3 lo(x0_ + static_cast<float>(x) * side_, minY_, z0_ + static_cast<float>(z) * side_);
        // Edge cells also hold what lies past the grid's edge: test them unbounded on that side.
        Vector3 hi(lo.x + side_, maxY_, lo.z + side_);
        Vector3 low = lo;
        if (x == 0) low.x = -INFINITY;
        if (z == 0) low.z = -INFINITY;
        if (x == nx_ - 1) hi.x = INFINITY;
        if (z == nz_ - 1) hi.z = INFINITY;
        if (Outside(planes, low, hi)) continue;
        for (int32_t e = cells_[static_cast<size_t>(z * nx_ + x)]; e >= 0; e = entries_[static_cast<size_t>(e)].next)
          Hand(entries_[static_cast<size_t>(e)].record);
      }
  }
  std::sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& f : found_) out.push_back(f.second);
}

}  // namespace engine
