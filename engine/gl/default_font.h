#pragma once

namespace engine::gl {

// The game's UI faces, unless a program names others: a plain one for reading (fonts-lato) and a round
// display one for titles and big numbers (fonts-comfortaa).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/lato/Lato-Bold.ttf";
inline constexpr const char* kDisplayFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

}  // namespace engine::gl
