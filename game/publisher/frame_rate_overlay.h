#pragma once
#include <string>

namespace frostpick {

// The developer overlay's game lines: the frame-rate counter's average and 5 % percentile, then the
// live values published to FPSDisplay (expired ones dropped first), one per line.
std::string FrameRateOverlayText();

}  // namespace frostpick
