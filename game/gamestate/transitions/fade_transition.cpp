#include "game/gamestate/transitions/fade_transition.h"

