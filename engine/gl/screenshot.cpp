/*
 * Turns a frame read from GL into a PNG by rejecting empty or short pixel data, copying the rows
 * in reverse order without alpha, and handing the result to stb_image_write.
 */
#include "engine/gl/screenshot.h"

#include <stb_image_write.h>

namespace engine::gl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  const size_t w = static_cast<size_t>(width > 0 ? width : 0), h = static_cast<size_t>(height > 0 ? height : 0);
  // A buffer larger than needed is accepted and its excess ignored.
  if (w == 0 || h == 0 || rgba.size() < w * h * 4) {
    error = "screenshot '" + path + "': no frame of " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels to write";
    return false;
  }
  // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
  std::vector<uint8_t> rgb(w * h * 3);
  for (size_t y = 0; y < h; ++y) {
    // With h = 3, output row 0 comes from source row 2, the top of the picture.
    const uint8_t* src = rgba.data() + (h - 1 - y) * w * 4;
    uint8_t* dst = rgb.data() + y * w * 3;
    for (size_t x = 0; x < w; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "screenshot '" + path + "': cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine::gl
