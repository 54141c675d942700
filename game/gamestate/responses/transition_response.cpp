/*
 * Plays one list of transitions on entering and another on leaving, each handler stopping the
 * opposite list first.
 */
#include "game/gamestate/responses/transition_response.h"

namespace frostpick::GameStateManagement::Responses {
namespace {

using Transitions::Transition;

void StopAll(const std::vector<engine::Ref<Transition>>& list) {
  for (const engine::Ref<Transition>& t : list)
    if (Transition* transition = t.get()) transition->StopAnimation();
}

void StartAll(const std::vector<engine::Ref<Transition>>& list) {
  for (const engine::Ref<Transition>& t : list)
    if (Transition* transition = t.get()) transition->StartAnimation();
}

}  // namespace

void TransitionResponse::Reflect(engine::Fields<TransitionResponse>& f) {
  f.Field("inAnimations", &TransitionResponse::inAnimations).Field("outAnimations", &TransitionResponse::outAnimations);
}

void TransitionResponse::OnGameStateEnter() {
  // The order matters for a transition that is in both lists: it is stopped and then started,
  // whereas the reverse order would stop it right after its start.
  StopAll(outAnimations);
  StartAll(inAnimations);
}

void TransitionResponse::OnGameStateExitStart() {
  StopAll(inAnimations);
  StartAll(outAnimations);
}

}  // namespace frostpick::GameStateManagement::Responses

