#pragma once

namespace engine::gl {

// The game's UI face, unless a program names another (fonts-dejavu-core).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace engine::gl
