#pragma once
// A world per test, and with it the publisher state of a game that has just started: no hub woken, the
// SDK stand-ins untouched, no frame-rate measures. All of it is the world's, so a test program running
// its cases one after the other in one process starts each of them afresh.
#include "tests/support/test_world.h"

namespace frostpick::Publisher::testing {

using PublisherTest = engine::testing::WorldTest;

}  // namespace frostpick::Publisher::testing
