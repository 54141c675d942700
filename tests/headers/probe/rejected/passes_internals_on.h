#pragma once
// Probe for the internal-include check: a header of game code's own that passes an engine internal
// header on to whoever includes it. Never compiled.
#include "engine/tween/internal/tween_manager.h"
