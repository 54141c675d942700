/*
 * Builds a grid of blocks once in Start and shows as many of them as the fridge's stock calls for.
 * Stock and completion events both lead to UpdateView, which compares each block's index with the
 * fill level and starts a scale tween only where a block's state has to change. blocks_ and
 * leaving_ share one index, and leaving_ marks a block that is still active but already shrinking.
 * Update only watches the layout fields and places the blocks again when they differ.
 */
#include "game/buildings/fridge_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/tween/tween.h"
#include "game/buildings/fridge_building.h"

namespace frostpick {
namespace {
// Degrees, not radians: the blocks stand all but square to the fridge, as designed.
constexpr float kBlockTurnDegrees = 1.5707964f;
}  // namespace

void FridgeView::Reflect(engine::Fields<FridgeView>& f) {
  f.Field("blockPrefab", &FridgeView::blockPrefab)
      .Field("amountX", &FridgeView::amountX)
      .Field("amountY", &FridgeView::amountY)
      .Field("startPos", &FridgeView::startPos)
      .Field("offset", &FridgeView::offset);
}

void FridgeView::Start() {
  fridge_ = GetComponent<FridgeBuilding>();
  if (!fridge_) {
    engine::Log::Error("FridgeView on '" + gameObject().name() + "' needs a FridgeBuilding on its object");
    return;
  }
  // Each factor is clamped before multiplying; otherwise two negative settings such as -2 and -3
  // would give 6 blocks.
  const int32_t n = std::max(amountX, 0) * std::max(amountY, 0);
  if (blockPrefab && n > 0) {
    blocks_.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      engine::GameObject& block = engine::Instantiate(*blockPrefab, &transform());
      block.transform().SetLocalRotation(engine::Quaternion(glm::radians(engine::Vector3(0, kBlockTurnDegrees, 0))));
      blocks_.emplace_back(&block.transform());
      // Grows in step with blocks_, since UpdateView uses the same index for both.
      leaving_.push_back(0);
    }
  } else if (!blockPrefab) {
    engine::Log::Warning("FridgeView on '" + gameObject().name() + "' has no blockPrefab; it shows nothing");
  }
  fridge_->OnStoredResourceAmountChange.Add(this, &FridgeView::OnStoredResourceAmountChange);
  fridge_->OnCompleted.Add(this, &FridgeView::OnFridgeComplete);
  SetBlocksPositions();
  // Until this first pass, or an earlier fridge event, the blocks stay as the prefab made them.
  Invoke("UpdateView", 0.1, [this] { UpdateView(); });
}

void FridgeView::Update() {
  // amountY is not compared: the number of blocks is fixed in Start, and a block's position
  // depends only on its index and the row length.
  if (Layout{amountX, startPos, offset} != placed_) SetBlocksPositions();
}

engine::Vector3 FridgeView::GetLocalPositionFromIndex(int32_t i) const {
  // At least 1, so an amountX of 0 cannot divide by zero. With 10 per row, block 23 lands in
  // column 3 of row 2.
  const int32_t perRow = std::max(amountX, 1);
  return {startPos.x + offset.x * static_cast<float>(i % perRow),
          startPos.y + static_cast<float>(i / perRow) * offset.y, startPos.z};
}

void FridgeView::SetBlocksPositions() {
  placed_ = {amountX, startPos, offset};
  for (size_t i = 0; i < blocks_.size(); ++i)
    if (engine::Transform* t = blocks_[i].get()) t->SetLocalPosition(GetLocalPositionFromIndex(static_cast<int32_t>(i)));
}

// For a stock of 50 out of 240 and 30 blocks, x is 6.25 and 7 blocks show; a stock above capacity
// is clamped to n.
int32_t FridgeView::ShownBlocks(int32_t s, int32_t c, int32_t n) {
  if (c <= 0 || s <= 0 || n <= 0) return 0;
  const float x = static_cast<float>(s) / static_cast<float>(c) * static_cast<float>(n);
  return std::clamp(static_cast<int32_t>(std::ceil(x)), 0, n);
}

void FridgeView::UpdateView() {
  if (!fridge_) return;
  const int32_t s = fridge_->ResourcesStoredInFridge();
  const int32_t c = fridge_->FridgeCapacity();
  const bool complete = fridge_->Complete();
  const int32_t n = static_cast<int32_t>(blocks_.size());
  // Left unrounded: testing x > i for each block gives the same count as rounding up, so 6.25
  // shows blocks 0 to 6. A capacity of 0 shows none.
  const float x = c > 0 ? static_cast<float>(s) / static_cast<float>(c) * static_cast<float>(n) : 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    engine::Transform* t = blocks_[static_cast<size_t>(i)].get();
    if (!t) continue;
    engine::GameObject& block = t->gameObject();
    const bool show = complete && x > static_cast<float>(i);
    const size_t k = static_cast<size_t>(i);
    // A block that is already in the wanted state matches neither branch, so repeated calls do not
    // restart its tween.
    if (block.activeSelf() && !show) {
      // Already on its way out: its stagger is not restarted by every later stock change.
      if (leaving_[k]) continue;
      leaving_[k] = 1;
      engine::Tweens::Kill(*t);
      // The callback runs after this call has returned, when the block or the view may be gone, so
      // it holds Refs and tests both.
      engine::Ref<engine::GameObject> ref(&block);
      engine::Ref<FridgeView> self(this);
      engine::Tween::Scale(*t, kBlockSmallScale, kBlockTweenSeconds)
          .SetDelay(kBlockStagger * static_cast<float>(i))
          .OnComplete([ref, self, k] {
            if (ref) ref->SetActive(false);
            if (self) self->leaving_[k] = 0;
          });
    } else if (show && (!block.activeSelf() || leaving_[k])) {
      // A block called back while it was leaving grows again from where it stands.
      if (!block.activeSelf()) t->SetLocalScale(engine::Vector3(kBlockSmallScale));
      // Clearing the mark and killing the delayed scale-out belong together: a scale-out left
      // running would still deactivate the block when it ended.
      leaving_[k] = 0;
      block.SetActive(true);
      engine::Tweens::Kill(*t);
      engine::Tween::Scale(*t, 1.0f, kBlockTweenSeconds);
    }
  }
}

int32_t FridgeView::ActiveBlockCount() const {
  int32_t count = 0;
  for (const auto& t : blocks_)
    if (t && t->gameObject().activeSelf()) ++count;
  return count;
}

void FridgeView::OnStoredResourceAmountChange(int32_t) { UpdateView(); }
void FridgeView::OnFridgeComplete() { UpdateView(); }

}  // namespace frostpick
