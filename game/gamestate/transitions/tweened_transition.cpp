#include "game/gamestate/transitions/tweened_transition.h"

#include <algorithm>

#include "engine/core/random_id.h"

namespace frostpick::GameStateManagement::Transitions {

void TweenedTransition::Reflect(engine::Fields<TweenedTransition>& f) {
  f.Field("ease", &TweenedTransition::ease)
      .Field("easeParameter1", &TweenedTransition::easeParameter1)
      .Field("easeParameter2", &TweenedTransition::easeParameter2);
}

void TweenedTransition::StopAnimation() {
  Transition::StopAnimation();
  for (const std::string& id : tweenIds_) engine::Tweens::Kill(id);
}

void TweenedTransition::PushTween(engine::Tween& t) {
  // An id whose tween has ended would only be killed for nothing: let it go, so a transition played
  // all game long keeps a short list.
  std::erase_if(tweenIds_, [](const std::string& id) { return !engine::Tweens::IsTweening(id); });
  tweenIds_.push_back(engine::RandomId::NewText());
  t.SetId(tweenIds_.back());
}

void TweenedTransition::Launch(engine::Tween t) {
  t.SetEase(ease, easeParameter1, easeParameter2);
  PushTween(t);
}

}  // namespace frostpick::GameStateManagement::Transitions

