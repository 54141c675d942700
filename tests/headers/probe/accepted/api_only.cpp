// Probe for the internal-include check: API headers only, and the word internal/ outside an include
// ("engine/physics/internal/bullet_heap.h" in a comment or a string is not an include). Never compiled.
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/internal/not_the_engine.h"
const char* kNote = "engine/physics/internal/bullet_heap.h";
