/*
 * Picks the font size at which text fits a box. Fit scales the wanted size by the user scale,
 * measures the text once through the current metrics and shrinks it by the tighter side; Kept
 * repeats that only when an input changes. The metrics, user scale and generation are shared by
 * the whole process, and the generation is what tells each Kept that one of the other two has
 * moved.
 */
#include "engine/ui/text_fit.h"

#include <algorithm>
#include <cmath>

namespace engine::text_fit {
namespace {

// The UI's bold face averages a little over half its line height per character.
class Estimate final : public Metrics {
 public:
  float LineWidth(std::string_view line, float fontSize) const override {
    size_t chars = 0;
    for (const char c : line)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;  // count code points, not bytes
    // Ten characters at size 20 come to 10 × 20 × 0.62 = 124 wide.
    return static_cast<float>(chars) * fontSize * 0.62f;
  }
  float LineAdvance(float fontSize) const override { return fontSize; }
};

const Estimate kEstimate;
const Metrics* metrics_ = nullptr;
float userScale_ = 1;
// Starts at 1 while a new Kept holds 0, so its first Get computes a fit.
uint32_t generation_ = 1;

}  // namespace

void SetMetrics(const Metrics* metrics) {
  metrics_ = metrics;
  ++generation_;
}
const Metrics& CurrentMetrics() { return metrics_ ? *metrics_ : kEstimate; }

void SetUserScale(float scale) {
  // The finite test comes first because clamp would let a NaN through.
  const float s = std::isfinite(scale) ? std::clamp(scale, 1.0f, 2.0f) : 1.0f;
  // An unchanged scale leaves the generation alone, so kept fits stay valid.
  if (s == userScale_) return;
  userScale_ = s;
  ++generation_;
}
float UserScale() { return userScale_; }
uint32_t Generation() { return generation_; }

float FloorOf(float fontSize, float ownFloor) { return std::min(fontSize, ownFloor > 0 ? ownFloor : kDefaultFloor); }

Vector2 Measure(std::string_view utf8, float fontSize) {
  const Metrics& m = CurrentMetrics();
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t end = utf8.find('\n', start);
    // Empty text still counts as one line, and a trailing "\n" adds an empty last line to the
    // height.
    widest = std::max(widest, m.LineWidth(utf8.substr(start, end == std::string_view::npos ? end : end - start), fontSize));
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {widest, static_cast<float>(lines) * m.LineAdvance(fontSize)};
}

float Fit(std::string_view utf8, float fontSize, Vector2 box, float floor) {
  const float wanted = fontSize * userScale_;
  // Without text or a box area there is nothing to fit, so the scaled size is returned unshrunk.
  if (!(wanted > 0) || utf8.empty() || !(box.x > 0) || !(box.y > 0)) return std::max(wanted, 0.0f);
  // Width and height both grow in proportion to the size, so one measure gives the fitting size.
  const Vector2 at = Measure(utf8, wanted);
  float scale = 1;
  if (at.x > box.x) scale = std::min(scale, box.x / at.x);
  if (at.y > box.y) scale = std::min(scale, box.y / at.y);
  // Wanted 40 in a box 200 wide with text 400 wide gives 20; a floor of 22 then wins and the text
  // overflows. Taking the smaller of floor and wanted keeps the floor from enlarging text.
  return std::max(wanted * scale, std::min(floor, wanted));
}

float Kept::Get(std::string_view utf8, float fontSize, Vector2 box, float floor) const {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : utf8) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  hash ^= utf8.size();
  if (hash != hash_ || generation_ != Generation() || fontSize != fontSize_ || floor != floor_ || box != box_) {
    hash_ = hash;
    generation_ = Generation();
    fontSize_ = fontSize;
    floor_ = floor;
    box_ = box;
    result_ = Fit(utf8, fontSize, box, floor);
  }
  return result_;
}

}  // namespace engine::text_fit
