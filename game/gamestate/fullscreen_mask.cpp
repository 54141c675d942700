#include "game/gamestate/fullscreen_mask.h"

#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"

