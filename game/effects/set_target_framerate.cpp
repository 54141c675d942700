/*
 * Hands the configured frame rate to the application once, in Awake; changing the field later does
 * nothing by itself.
 */
#include "game/effects/set_target_framerate.h"

#include "engine/core/application.h"
#include "engine/data/reflection.h"

namespace frostpick::Helpers {

void SetTargetFramerate::Reflect(engine::Fields<SetTargetFramerate>& f) {
  f.Field("targetFrameRate", &SetTargetFramerate::targetFrameRate);
}

void SetTargetFramerate::Awake() { engine::Application::SetTargetFrameRate(targetFrameRate); }

}  // namespace frostpick::Helpers
