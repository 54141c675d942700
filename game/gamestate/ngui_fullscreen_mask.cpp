#include "game/gamestate/ngui_fullscreen_mask.h"

#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"

