#pragma once
// Frames to PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// Writes width x height RGBA8 pixels given bottom row first (as GL reads them) to `path` as an RGB PNG
// with the top row first. Returns false with `error` naming the file when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomFirst,
              std::string& error);

}  // namespace engine::gl
