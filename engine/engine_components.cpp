/*
 * Hands the work to one registration function per module. A new module takes part once its call is
 * added here, placed after the modules it builds on.
 */
#include "engine/engine_components.h"

#include "engine/anim/anim_components.h"
#include "engine/data/data_components.h"
#include "engine/fx/fx_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/spline/spline_components.h"
#include "engine/ui/ui_components.h"

namespace engine {

void RegisterEngineComponents() {
  RegisterDataComponents();
  RegisterPhysicsComponents();
  RegisterAnimComponents();
  RegisterFxComponents();
  RegisterRenderComponents();
  RegisterUIComponents();
  RegisterSplineComponents();
}

}  // namespace engine
