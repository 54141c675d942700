#pragma once
// Probe: b reaches c through its internal/ folder, which counts as c.
#include "tests/headers/probe/cycle/c/internal/c_detail.h"
#include <vector>
