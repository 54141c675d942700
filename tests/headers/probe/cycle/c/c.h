#pragma once
// Probe: c closes the cycle back to a.
#include "tests/headers/probe/cycle/a/a.h"
