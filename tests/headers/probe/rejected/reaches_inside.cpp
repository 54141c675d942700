// Probe for the internal-include check: every include below reaches into an engine module's internal/
// folder, in the spellings a person might write. Never compiled.
#include "engine/physics/rigidbody.h"
#include "engine/physics/internal/bullet_heap.h"
#  include <engine/gl/internal/font_atlas.h>
#include"engine/data/internal/scene_file.h"
