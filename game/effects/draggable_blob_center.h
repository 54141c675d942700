#pragma once
#include "engine/core/mono_behaviour.h"
#include "game/core/execution_order.h"

namespace frostpick {

// Makes a blob draggable by its centre circle: once the BlobGenerator on this object has built its ring,
// the centre gets a DraggablePhysics2D (and, with it, its spring). Runs after the generator's start.
class DraggableBlobCenter : public engine::MonoBehaviour {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kDraggableBlobCenter;
  void Start() override;
};

}  // namespace frostpick
