#pragma once
// Probe: an internal/ folder including its own module is no cycle.
#include "tests/headers/probe/cycle/c/c.h"
