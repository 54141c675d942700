#pragma once
#include <cstdint>
#include <string>

#include "game/publisher/brantle_messages.h"

namespace frostpick::Publisher {

// The level-finished message with its frame-rate figures taken from FPSCounter now: the average and the
// 1st and 5th percentiles in whole frames per second (halves to even). The level flow posts it.
Brantle::Messages::LevelFinished LevelFinishedWithFrameRate(std::string levelId, std::string result, int32_t time,
                                                            int32_t softCurrency);

}  // namespace frostpick::Publisher
