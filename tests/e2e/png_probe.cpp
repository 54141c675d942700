// Reads a PNG and prints one JSON line about it, for the window end-to-end test:
//   png_probe FILE [LEFT TOP WIDTH HEIGHT]   (region in pixels from the top-left)
// {"width":W,"height":H,"colors":distinct colours (capped at 1000),"region_bright":pixels in the region with
//  every channel >= 220,"region_dark":pixels in the region with every channel <= 70,"region":pixels in it,
//  "region_ground"/"region_ice"/"region_avatar": pixels in the region of the play scene's ground (snow:
//  light, at most a little bluer than it is red), ice (saturated cyan to blue) and avatar (orange) colours}
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: png_probe FILE [LEFT TOP WIDTH HEIGHT]\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "png_probe: '%s' is not a readable PNG\n", argv[1]);
    return 1;
  }
  int left = 0, top = 0, rw = 0, rh = 0;
  if (argc == 6) {
    left = std::atoi(argv[2]);
    top = std::atoi(argv[3]);
    rw = std::atoi(argv[4]);
    rh = std::atoi(argv[5]);
  }
  std::set<unsigned> colors;
  long bright = 0, dark = 0, region = 0, ground = 0, ice = 0, avatar = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      if (colors.size() < 1000) colors.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
      if (x < left || y < top || x >= left + rw || y >= top + rh) continue;
      ++region;
      bright += p[0] >= 220 && p[1] >= 220 && p[2] >= 220;
      dark += p[0] <= 70 && p[1] <= 70 && p[2] <= 70;
      const int r = p[0], g = p[1], b = p[2];
      ground += r >= 180 && g >= 190 && b >= 215 && b - r <= 45;
      // Saturated ice, or its pale top (far greener than red, unlike the snow's light blue-white).
      ice += b >= 180 && g >= 150 && (r < b - 45 || (g > r + 20 && b > g));
      avatar += r >= 180 && g >= 60 && g <= 170 && b < 110 && r > g + 60;
    }
  std::printf(
      "{\"width\":%d,\"height\":%d,\"colors\":%zu,\"region_bright\":%ld,\"region_dark\":%ld,\"region\":%ld,"
      "\"region_ground\":%ld,\"region_ice\":%ld,\"region_avatar\":%ld}\n",
      w, h, colors.size(), bright, dark, region, ground, ice, avatar);
  stbi_image_free(px);
  return 0;
}
