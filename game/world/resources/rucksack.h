#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/prefab.h"
#include "engine/data/reflection.h"
#include "engine/tween/tween.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/rucksack_controller.h"
#include "game/core/execution_order.h"

namespace frostpick {

// The stack of ice blocks on the avatar's back. It only shows: the share of its slots that is visible
// follows the rucksack's ice-block amount against `capacity`; blocks that appear drop in and grow,
// blocks that leave shrink and fly to `resourceTweenTarget` (or upward). Amounts never change here.
//
// Slots are copies of `iceBlockPrefab`, made once when the view starts, children of this object, in
// columns of `stackHeight` from the bottom up, each column `deltaDepth` behind the last (local −x).
// Starts early (its execution order in game/core/execution_order.h) so that it listens before the play scene loads the saved game.
class Rucksack : public engine::MonoBehaviour {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kRucksackView;
  static void Reflect(engine::Fields<Rucksack>& f);

  // One slot of the stack.
  class Iceblock {
   public:
    // Seconds of every slot animation.
    static constexpr float kDuration = 0.2f;
    // Local scale, on every axis, of a block that is about to appear or has just left.
    static constexpr float kHiddenScale = 0.01f;
    // How far above its rest position a block drops in from, and how far up it flies when it leaves
    // without a target (units).
    static constexpr float kFlightHeight = 2.0f;

    // Makes the slot for `block` and hides the block.
    Iceblock(engine::Transform& block, const engine::Vector3& originalPos);

    // Shows the block: it drops from 2 units above its rest position and grows over 0.2 s. Nothing
    // happens when the slot already shows it; a leaving flight still running is cut short.
    void In();
    // Hides the block: it shrinks and flies to `target` (world), or without one to the point its own
    // transform maps originalPos to, 2 units higher; it is switched off when it arrives. Nothing
    // happens when the slot is already hidden.
    void Out(std::optional<engine::Vector3> target = std::nullopt);

    // The block's transform; empty once the block has been destroyed (the slot then does nothing).
    engine::Ref<engine::Transform> block;
    // The slot's rest position, local to the rucksack object.
    engine::Vector3 originalPos{0.0f};
    // Whether the slot shows its block.
    bool visible = false;

   private:
    void StopAnimation();
    engine::Tween move_;
    engine::Tween scale_;
  };

  // Slots per column. Designer-set, default 10, at least 1.
  int32_t stackHeight = 10;
  // Number of columns. Designer-set, default 3.
  int32_t stackDepth = 3;
  // Vertical spacing between slots, units. Default 0.1.
  float deltaHeight = 0.1f;
  // Spacing between columns along the local −x axis, units. Default 0.1.
  float deltaDepth = 0.1f;
  // Visual amount that shows every slot. Designer-set, default 100, at least 1.
  int32_t capacity = 100;
  // Factor from ice-block amount to visual amount. Default 1.
  float realToVisualMultiplier = 1.0f;
  // The model of one block. Set in the scene.
  engine::Prefab iceBlockPrefab;

  // One per slot, stackHeight × stackDepth, in slot order; made when the view starts.
  std::vector<Iceblock> blocks;
  // The rucksack whose ice blocks are shown; found when the view starts.
  engine::Ref<RucksackController> rucksackController;
  // World point where leaving blocks fly; set by the construction process. Empty: they fly upward.
  std::optional<engine::Vector3> resourceTweenTarget;

  void Start() override;

  // The rest position of slot `i`, local: (−deltaDepth × column, deltaHeight × row, 0).
  engine::Vector3 GetPosByIndex(int i) const;
  // Shows the first ceil(visual / capacity × slots) slots and hides the rest, where visual is
  // realToVisualMultiplier × realAmount rounded half to even and capped at capacity. Only slots that
  // change are animated.
  void UpdateView(int32_t realAmount);
  // How many slots UpdateView shows for `realAmount`.
  size_t ShownSlotCount(int32_t realAmount) const;

 private:
  void OnResourceAmountUpdate(ResourceType type, int32_t amount);
  void CheckSettings();
};

}  // namespace frostpick
