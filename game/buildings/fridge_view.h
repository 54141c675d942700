#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/prefab.h"
#include "engine/data/reflection.h"

namespace engine {
class Transform;
}

namespace frostpick {

class FridgeBuilding;

// Shows how full a fridge is: a grid of amountX × amountY copies of `blockPrefab` below the fridge's
// object, of which ceil(stock / capacity × blocks) show while the fridge is complete. Blocks that go
// scale out one after another (block 0 first); blocks that come scale in. Needs a FridgeBuilding on
// its object.
//
// Block i stands at local (startPos.x + offset.x × (i mod amountX), startPos.y + floor(i / amountX) ×
// offset.y, startPos.z), placed again in the frame one of amountX, startPos and offset changes, so that
// designers see changes at once (and a frame where none did costs nothing per block).
class FridgeView : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<FridgeView>& f);
  static constexpr float kBlockTweenSeconds = 0.2f;
  static constexpr float kBlockStagger = 0.05f;  // seconds between two blocks scaling out
  static constexpr float kBlockSmallScale = 0.1f;

  engine::Prefab blockPrefab;
  int32_t amountX = 10;
  int32_t amountY = 3;
  engine::Vector3 startPos{0.0f};
  engine::Vector3 offset{0.0f};

  void Start() override;
  void Update() override;

  void SetBlocksPositions();
  engine::Vector3 GetLocalPositionFromIndex(int32_t i) const;
  void UpdateView();
  void OnStoredResourceAmountChange(int32_t newAmount);
  void OnFridgeComplete();

  // How many blocks show for stock `s` of capacity `c` among `n`: the count of i in 0..n−1 with
  // s / c × n > i.
  static int32_t ShownBlocks(int32_t s, int32_t c, int32_t n);
  const std::vector<engine::Ref<engine::Transform>>& Blocks() const { return blocks_; }
  int32_t ActiveBlockCount() const;

 private:
  engine::Ref<FridgeBuilding> fridge_;
  std::vector<engine::Ref<engine::Transform>> blocks_;
  // Per block: scaling out, to be deactivated when its tween ends.
  std::vector<uint8_t> leaving_;
  // The layout the blocks were last placed for.
  struct Layout {
    int32_t amountX;
    engine::Vector3 startPos, offset;
    bool operator==(const Layout&) const = default;
  };
  Layout placed_{};
};

}  // namespace frostpick
