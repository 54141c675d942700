#pragma once
// Box2D's headers, included through this file only, as a system header (see bullet_include.h).
#pragma GCC system_header
#include <box2d/box2d.h>
