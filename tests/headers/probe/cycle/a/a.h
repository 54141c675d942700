#pragma once
// Probe for the include-cycle check: a -> b -> c -> a. Never compiled.
#include "tests/headers/probe/cycle/b/b.h"
#include "tests/headers/probe/cycle/d/d.h"
