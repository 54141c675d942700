#pragma once
#include "engine/core/mono_behaviour.h"

namespace engine {
class World;
}

namespace frostpick {

// The per-frame pressed / just pressed / just released state shared by the two full-screen touch
// targets (FullscreenInputTarget for the canvas UI, NGUIFullscreenInputTarget for the widget toolkit).
// Presses and releases arrive from the UI pointer routing (the world's Input phase, before Update);
// the "just" flags are cleared at the end of every frame, after all per-frame work, so every Update
// and LateUpdate of a frame sees them.
class FullscreenTouchState : public engine::MonoBehaviour {
 public:
  bool IsDown() const { return isDown_; }
  bool IsJustDown() const { return isJustDown_; }
  bool IsJustUp() const { return isJustUp_; }

  // `index` is accepted and ignored: the targets know one pointer.
  bool GetMouseButton(int /*index*/) const { return isDown_; }
  bool GetMouseButtonDown(int /*index*/) const { return isDown_ && isJustDown_; }
  bool GetMouseButtonUp(int /*index*/) const { return isJustUp_ && !isDown_; }

  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Starts clearing the "just" flags at the end of each frame, until this target is destroyed.
  void WatchFrameEnds();
  void OnPressed();
  void OnReleased();

 private:
  engine::World* world_ = nullptr;
  int endOfFrameHook_ = 0;
  bool isDown_ = false;
  bool isJustDown_ = false;
  bool isJustUp_ = false;
};

}  // namespace frostpick
