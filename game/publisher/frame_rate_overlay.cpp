/*
 * Joins FPSCounter's static figures with the published values; neither component needs to be in
 * the scene.
 */
#include "game/publisher/frame_rate_overlay.h"

#include <fmt/format.h>

#include "game/publisher/fps_counter.h"
#include "game/publisher/fps_display.h"

namespace frostpick {

std::string FrameRateOverlayText() {
  std::string text = fmt::format("fps average {:.1f}, 5 % percentile {:.1f}", FPSCounter::Average(),
                                 FPSCounter::Percentile(0.05f));
  Helpers::FPSDisplay::UpdateCustomValues();
  const std::string values = Helpers::FPSDisplay::GetCustomValuesText();
  // The line break comes only with values, so the text never ends in an empty line.
  if (!values.empty()) text += "\n" + values;
  return text;
}

}  // namespace frostpick
