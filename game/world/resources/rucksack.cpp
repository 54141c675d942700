/*
 * Shows an ice-block amount as a number of visible slots. Start corrects the settings, builds one
 * hidden copy per slot and subscribes to the controller; after that, a change runs from
 * OnResourceAmountUpdate through ShownSlotCount to In or Out on each slot. The slot count is fixed
 * by the blocks built in Start, so a later change of stackHeight or stackDepth adds none.
 */
#include "game/world/resources/rucksack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "game/core/rounding.h"

namespace frostpick {

void Rucksack::Reflect(engine::Fields<Rucksack>& f) {
  f.Field("stackHeight", &Rucksack::stackHeight)
      .Field("stackDepth", &Rucksack::stackDepth)
      .Field("deltaHeight", &Rucksack::deltaHeight)
      .Field("deltaDepth", &Rucksack::deltaDepth)
      .Field("capacity", &Rucksack::capacity)
      .Field("realToVisualMultiplier", &Rucksack::realToVisualMultiplier)
      .Field("iceBlockPrefab", &Rucksack::iceBlockPrefab);
}

Rucksack::Iceblock::Iceblock(engine::Transform& blockTransform, const engine::Vector3& rest)
    : block(&blockTransform), originalPos(rest) {
  blockTransform.gameObject().SetActive(false);
}

void Rucksack::Iceblock::StopAnimation() {
  move_.Kill();
  scale_.Kill();
}

void Rucksack::Iceblock::In() {
  if (visible) return;
  engine::Transform* t = block.get();
  if (!t) return;
  // Otherwise the end of a leaving flight would switch the block off again.
  StopAnimation();
  t->gameObject().SetActive(true);
  // Position and scale are set to their starting values first, so the entrance looks the same even
  // when a leaving flight was cut short halfway.
  t->SetLocalPosition(originalPos + engine::Vector3(0.0f, kFlightHeight, 0.0f));
  move_ = engine::Tween::MoveLocal(*t, originalPos, kDuration);
  t->SetLocalScale(engine::Vector3(kHiddenScale));
  scale_ = engine::Tween::Scale(*t, 1.0f, kDuration);
  visible = true;
}

void Rucksack::Iceblock::Out(std::optional<engine::Vector3> target) {
  if (!visible) return;
  visible = false;
  engine::Transform* t = block.get();
  if (!t) return;
  // A block may still be dropping in; its running tweens would pull against the two started below.
  StopAnimation();
  const engine::Vector3 destination =
      target ? *target : t->TransformPoint(originalPos) + engine::Vector3(0.0f, kFlightHeight, 0.0f);
  // Only the move switches the block off when it ends. Both tweens last kDuration, so giving the
  // shrink a longer time would cut it short.
  scale_ = engine::Tween::Scale(*t, kHiddenScale, kDuration);
  // The tween holds the transform weakly, so the callback never sees a destroyed block.
  move_ =
      engine::Tween::Move(*t, destination, kDuration).OnComplete([t] { t->gameObject().SetActive(false); });
}

void Rucksack::CheckSettings() {
  // The last parameter refers to the setting itself, so the minimum replaces the bad value from
  // here on, while value keeps the old number for the message.
  auto refuse = [this](const char* field, int32_t value, int32_t minimum, int32_t& into) {
    engine::Log::Error("Rucksack on '" + gameObject().name() + "': " + field + " must be at least " +
                       std::to_string(minimum) + ", got " + std::to_string(value) + "; using " +
                       std::to_string(minimum));
    into = minimum;
  };
  if (stackHeight < 1) refuse("stackHeight", stackHeight, 1, stackHeight);
  if (stackDepth < 0) refuse("stackDepth", stackDepth, 0, stackDepth);
  if (capacity < 1) refuse("capacity", capacity, 1, capacity);
}

void Rucksack::Start() {
  // Has to come before the multiplication: a negative slot count cast to size_t would ask reserve
  // for an enormous list.
  CheckSettings();
  const int slots = stackHeight * stackDepth;
  if (!iceBlockPrefab) {
    if (slots > 0)
      engine::Log::Error("Rucksack on '" + gameObject().name() + "': iceBlockPrefab is not set; the stack stays empty");
  } else {
    blocks.reserve(static_cast<size_t>(slots));
    for (int i = 0; i < slots; ++i) {
      engine::GameObject& copy = engine::Instantiate(*iceBlockPrefab);
      // The copy isn't moved to its slot here, because it is hidden at once and In sets its local
      // position and scale before it is seen.
      copy.transform().SetParent(&transform(), true);
      blocks.emplace_back(copy.transform(), GetPosByIndex(i));
    }
  }
  // Subscribing comes after the slots are built, so the first notice finds them all. No amount is
  // read here; the stack stays hidden until a notice arrives.
  rucksackController = engine::FindObjectOfType<RucksackController>();
  if (rucksackController)
    rucksackController->OnResourceAmountUpdate.Add(this, &Rucksack::OnResourceAmountUpdate);
  else
    engine::Log::Error("Rucksack on '" + gameObject().name() + "': no RucksackController in the scene; the stack stays empty");
}

engine::Vector3 Rucksack::GetPosByIndex(int i) const {
  // Keeps the division valid if this is called before CheckSettings has run. With 10 slots per
  // column and the default spacings, slot 23 is column 2, row 3, at (-0.2, 0.3, 0).
  const int height = std::max(stackHeight, 1);
  const float column = std::floor(static_cast<float>(i) / static_cast<float>(height));
  const int row = i % height;
  return {-deltaDepth * column, deltaHeight * static_cast<float>(row), 0.0f};
}

size_t Rucksack::ShownSlotCount(int32_t realAmount) const {
  const int32_t cap = std::max(capacity, 1);
  int32_t visual = Helpers::RoundToInt(static_cast<double>(realToVisualMultiplier) * realAmount);
  // The lower bound turns a negative amount into 0, which the rounding up below relies on.
  visual = std::clamp(visual, 0, cap);
  // Slot i shows while visual / capacity × slots > i; in integers that is ceil(visual × slots / capacity).
  const int64_t slots = static_cast<int64_t>(blocks.size());
  // With 30 slots and capacity 100, a visual amount of 1 gives (30 + 99) / 100 = 1, so a single
  // unit already shows a block, and 50 gives 1599 / 100 = 15. The 64-bit slots keeps the product
  // from overflowing.
  return static_cast<size_t>((visual * slots + cap - 1) / cap);
}

void Rucksack::UpdateView(int32_t realAmount) {
  const size_t shown = ShownSlotCount(realAmount);
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Slots are kept from index 0 up, so the stack fills column by column and empties from its
    // last slot back.
    if (i < shown) blocks[i].In();
    else blocks[i].Out(resourceTweenTarget);
  }
}

void Rucksack::OnResourceAmountUpdate(ResourceType type, int32_t amount) {
  if (type == ResourceType::ICEBLOCK) UpdateView(amount);
}

}  // namespace frostpick
