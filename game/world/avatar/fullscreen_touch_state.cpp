#include "game/world/avatar/fullscreen_touch_state.h"

#include "engine/core/world.h"

namespace frostpick {

void FullscreenTouchState::WatchFrameEnds() {
  if (endOfFrameHook_) return;
  world_ = &engine::World::Current();
  endOfFrameHook_ = world_->AddHook(engine::FramePhase::EndOfFrame, [this] {
    isJustDown_ = false;
    isJustUp_ = false;
  });
}

void FullscreenTouchState::OnPressed() {
  isDown_ = true;
  isJustDown_ = true;
}

void FullscreenTouchState::OnReleased() {
  isDown_ = false;
  isJustDown_ = false;
  isJustUp_ = true;
}

// A target switched off while held never hears the release; it must not read as held when it
// comes back.
void FullscreenTouchState::OnDisable() {
  isDown_ = false;
  isJustDown_ = false;
  isJustUp_ = false;
}

void FullscreenTouchState::OnDestroy() {
  if (endOfFrameHook_) world_->RemoveHook(endOfFrameHook_);
  endOfFrameHook_ = 0;
}

}  // namespace frostpick
