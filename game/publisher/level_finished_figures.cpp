/*
 * Reads the shared frame-rate list at the moment of the call, so the figures cover the measures
 * since the list was last cleared, which may span several levels.
 */
#include "game/publisher/level_finished_figures.h"

#include <utility>

#include "game/core/rounding.h"
#include "game/publisher/fps_counter.h"

namespace frostpick::Publisher {

Brantle::Messages::LevelFinished LevelFinishedWithFrameRate(std::string levelId, std::string result, int32_t time,
                                                            int32_t softCurrency) {
  // Without measures, these three figures are the screen's refresh rate.
  return Brantle::Messages::LevelFinished(std::move(levelId), std::move(result), time, softCurrency,
                                          Helpers::RoundToInt(FPSCounter::Average()),
                                          Helpers::RoundToInt(FPSCounter::Percentile(0.01f)),
                                          Helpers::RoundToInt(FPSCounter::Percentile(0.05f)));
}

}  // namespace frostpick::Publisher
