/*
 * Holds only the ENGINE_COMPONENT entries for the four text-mesh label components, whose behaviour
 * comes from the binder templates they derive from.
 */
#include "game/core/tm_label_display_text.h"

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick {

ENGINE_COMPONENT(TMLabelDisplayText, engine::MonoBehaviour)
ENGINE_COMPONENT(TMLabelDisplayText2, engine::MonoBehaviour)
ENGINE_COMPONENT(TMLabelDisplayText3, engine::MonoBehaviour)
ENGINE_COMPONENT(TMLabelDisplayTextN, engine::MonoBehaviour)

}  // namespace frostpick
