/*
 * Picks the sources within reach of the avatar each frame and mines that selection when a strike
 * arrives. Start collects the sources and sorts them into a flat list of grid cells. Update looks
 * up nine cells, filters the candidates with exact tests and starts or stops the swing; the strike
 * handler then walks the selection Update left behind. Grid entries are indices into the source
 * list, so a change to that list needs a new grid.
 */
#include "game/world/avatar/mining_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace frostpick {
namespace {

// Cells far enough out to hold any float position a level can have, kept off the int64 key's edges.
constexpr float kCellLimit = 1e9f;
// Keeps the division in CellOf away from zero and negative sizes.
constexpr float kSmallestCell = 1e-3f;

// Rounds down, not toward zero, so the cells around the origin stay equally wide: with a cell of
// 2, -0.5 falls in cell -1 and 0.5 in cell 0.
int64_t CellOf(float coordinate, float cell) {
  return static_cast<int64_t>(std::floor(std::clamp(coordinate / cell, -kCellLimit, kCellLimit)));
}

// mineDistance as a cell size: at least kSmallestCell (a NaN too).
float CellSize(float mineDistance) { return mineDistance > kSmallestCell ? mineDistance : kSmallestCell; }

// Cell numbers stay near 1e9 at most, under half of 2^32, so two different pairs can't share a
// key. Cell (1, -1) gives 4294967295.
int64_t Key(int64_t x, int64_t z) { return x * (int64_t{1} << 32) + z; }

}  // namespace

void MiningController::Reflect(engine::Fields<MiningController>& f) {
  f.Field("mineDistance", &MiningController::mineDistance);
}

void MiningController::Start() {
  sources_.clear();
  for (ResourceSource* s : engine::FindObjectsOfType<ResourceSource>()) sources_.emplace_back(s);
  nearSources_.reserve(sources_.size());
  candidates_.reserve(sources_.size());
  BuildGrid();
}

void MiningController::BuildGrid() {
  gridCell_ = CellSize(mineDistance);
  grid_.clear();
  grid_.reserve(sources_.size());
  for (size_t i = 0; i < sources_.size(); ++i) {
    const ResourceSource* source = sources_[i].get();
    if (!source) continue;
    const engine::Vector3 p = source->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;  // never within reach
    grid_.push_back({Key(CellOf(p.x, gridCell_), CellOf(p.z, gridCell_)), static_cast<uint32_t>(i)});
  }
  std::sort(grid_.begin(), grid_.end());
}

void MiningController::Update() {
  if (!inited_) return;
  engine::Component* avatar = player_.get();
  if (!avatar) return;
  const engine::Vector3 position = avatar->transform().position();
  const engine::Vector3 forward = avatar->transform().forward();
  nearSources_.clear();
  if (CellSize(mineDistance) != gridCell_) BuildGrid();  // a designer's change
  // Anything closer than mineDistance is in the avatar's cell or one of its eight neighbours.
  candidates_.clear();
  const int64_t cx = CellOf(position.x, gridCell_), cz = CellOf(position.z, gridCell_);
  for (int64_t x = cx - 1; x <= cx + 1; ++x)
    for (int64_t z = cz - 1; z <= cz + 1; ++z) {
      const int64_t key = Key(x, z);
      // Index 0 sorts first within a key, so this finds the cell's first entry, or a later cell's
      // when it is empty.
      auto it = std::lower_bound(grid_.begin(), grid_.end(), Cell{key, 0});
      for (; it != grid_.end() && it->key == key; ++it) candidates_.push_back(it->source);
    }
  std::sort(candidates_.begin(), candidates_.end());  // the sources' own order, as the strikes mine them
  for (const uint32_t i : candidates_) {
    ResourceSource* source = sources_[i].get();
    if (!source) continue;
    const engine::Vector3 toSource = source->transform().position() - position;
    if (glm::length(toSource) >= mineDistance) continue;
    // A source exactly beside the avatar gives 0 and is left out.
    if (glm::dot(forward, toSource) <= 0) continue;
    if (source->Empty()) continue;
    if (!source->gameObject().activeInHierarchy()) continue;
    nearSources_.emplace_back(source);
  }
  if (nearSources_.empty()) stopMiningAnimation_(*avatar);
  else startMiningAnimation_(*avatar);
}

void MiningController::OnPlayerPickaxeHit() {
  frostpick::Pickaxe* axe = pickaxe_.get();
  if (!axe) return;
  const float efficiency = axe->MiningEfficiencyMultiplier();
  // Tested again because a source may have been emptied or destroyed since Update selected it.
  for (const engine::Ref<ResourceSource>& ref : nearSources_)
    if (ResourceSource* source = ref.get(); source && !source->Empty()) source->Mine(efficiency);
}

}  // namespace frostpick
