/*
 * Registers the four label text binders as engine components, each naming engine::MonoBehaviour as
 * its base.
 */
#include "game/core/label_display_text.h"

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick {

ENGINE_COMPONENT(LabelDisplayText, engine::MonoBehaviour)
ENGINE_COMPONENT(LabelDisplayText2, engine::MonoBehaviour)
ENGINE_COMPONENT(LabelDisplayText3, engine::MonoBehaviour)
ENGINE_COMPONENT(LabelDisplayTextN, engine::MonoBehaviour)

}  // namespace frostpick
