#pragma once
// Probe: a folder the cycle uses but that is no part of it.
#include <string>
