#pragma once
// Bullet's headers are not clean under -Wpedantic; they are included through this file only, as a
// system header, so that our own code stays warning-free.
#pragma GCC system_header
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <LinearMath/btPoolAllocator.h>
