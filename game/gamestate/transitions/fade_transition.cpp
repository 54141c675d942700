/*
 * Registers the two concrete fades as components; their behaviour stands in the header because it
 * comes from a template over the surface type.
 */
#include "game/gamestate/transitions/fade_transition.h"

ENGINE_COMPONENT_NAMED(frostpick::GameStateManagement::Transitions::FadeTransition,
                       frostpick::GameStateManagement::Transitions::TweenedTransition, "FadeTransition")
ENGINE_COMPONENT_NAMED(frostpick::GameStateManagement::Transitions::NGUIFadeTransition,
                       frostpick::GameStateManagement::Transitions::TweenedTransition, "NGUIFadeTransition")
