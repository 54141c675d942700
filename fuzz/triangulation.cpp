// Ear clipping on arbitrary outlines: repeated, collinear, crossing and touching points, and (with the
// first byte odd) raw float bits, NaN and infinities included. It must end (libFuzzer's timeout
// catches a hang), and every index must point into the outline, three per triangle, at most n − 2 of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/polygon_triangulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool rawFloats = (data[0] & 1) != 0;
  ++data;
  --size;
  std::vector<engine::Vector2> points;
  if (rawFloats) {
    for (size_t i = 0; i + 8 <= size && points.size() < 512; i += 8) {
      float xy[2];
      std::memcpy(xy, data + i, sizeof xy);
      points.push_back({xy[0], xy[1]});
    }
  } else {
    // A small grid makes coincident and collinear points common.
    for (size_t i = 0; i + 2 <= size && points.size() < 512; i += 2)
      points.push_back({static_cast<float>(static_cast<int8_t>(data[i]) % 16), static_cast<float>(static_cast<int8_t>(data[i + 1]) % 16)});
  }
  std::vector<int> out, ring;
  engine::TriangulatePolygon(points, out, ring);
  const size_t n = points.size();
  const size_t most = n < 3 ? 0 : 3 * (n - 2);
  if (out.size() % 3 != 0 || out.size() > most) {
    std::fprintf(stderr, "%zu indices for %zu points\n", out.size(), n);
    std::abort();
  }
  for (int i : out)
    if (i < 0 || static_cast<size_t>(i) >= n) {
      std::fprintf(stderr, "index %d outside %zu points\n", i, n);
      std::abort();
    }
  return 0;
}
