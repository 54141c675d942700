// Probe for the internal-include check: no internal include of its own, but one reached through the
// header below. Never compiled.
#include "tests/headers/probe/rejected/passes_internals_on.h"
