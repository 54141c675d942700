#pragma once
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/core/game_object_tools.h"
#include "game/core/mediator_callback.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/gamestate/message_fade_mask_to.h"

namespace frostpick::GUI {

// What the two fullscreen masks share: a screen-covering surface (a canvas group or a widget panel)
// whose opacity is tweened, driven directly or by Message_FadeMaskTo on the bus.
//
// Opacity 1 covers the screen, 0 uncovers it. Fades run on the tween engine's default clock and ease
// (scaled game time, out-quad). A new fade does not stop one still running on the same mask: both
// write the opacity each frame, and the newer one starts from the opacity reached so far.
//
// The surface is added to the object when the mask is created if the object has none. The mask
// subscribes when it is created and never unsubscribes; the bus skips it once it is destroyed.
template <class Surface>
class FadingMask : public Helpers::MediatorMonoBehaviour {
 public:
  // Seconds; used by the overloads without a duration and by messages whose duration is 0 or less.
  float defaultDuration = 0.5f;

  void Awake() override {
    // The surface first: a scene without a bus still gets a mask that can be driven directly.
    GameObjectTools::GetOrAddComponent<Surface>(gameObject());
    MediatorMonoBehaviour::Awake();  // throws, and so skips the subscription, when there is no bus
    mediator->Subscribe(Helpers::MediatorCallback<Message_FadeMaskTo>(this, &FadingMask::OnFadeMaskTo));
  }

  // Tweens the opacity from where it stands to `value` (0 to 1) over `duration` seconds (0 or less:
  // at the next tween step). Returns the fade's handle; an inert one if the surface has been removed.
  engine::Tween FadeTo(float value, float duration) {
    Surface* surface = GetComponent<Surface>();
    if (!surface) return {};
    return engine::Tween::FadeTo(*surface, value, duration);
  }
  engine::Tween FadeTo(float value) { return FadeTo(value, defaultDuration); }
  engine::Tween FadeIn(float duration) { return FadeTo(1.0f, duration); }
  engine::Tween FadeOut(float duration) { return FadeTo(0.0f, duration); }
  engine::Tween FadeIn() { return FadeTo(1.0f, defaultDuration); }
  engine::Tween FadeOut() { return FadeTo(0.0f, defaultDuration); }

 private:
  void OnFadeMaskTo(const Message_FadeMaskTo& message) {
    FadeTo(message.targetValue, message.duration > 0 ? message.duration : defaultDuration);
  }
};

}  // namespace frostpick::GUI
