#pragma once
// Text that fits its box at every screen size: a label is drawn at its font size times the player's
// text size, shrunk as far as its box needs, but never below its floor. What a line measures comes
// from the face the renderer draws with (it installs its metrics); without one, an estimate.
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace engine::text_fit {

// What a line of the UI's face measures, at a font size given as the line's ascent-to-descent height.
class Metrics {
 public:
  virtual ~Metrics() = default;
  virtual float LineWidth(std::string_view utf8Line, float fontSize) const = 0;
  virtual float LineAdvance(float fontSize) const = 0;
};

// The face the renderer draws with (process-wide; null: the estimate). Must outlive its use.
void SetMetrics(const Metrics* metrics);
const Metrics& CurrentMetrics();

// The player's text size, 1 (100 %) to 2; fonts grow by it before they are fitted.
void SetUserScale(float scale);
float UserScale();
// Moves whenever the metrics or the text size change, so kept fits know to redo themselves.
uint32_t Generation();

// The smallest size a label shrinks to unless it names its own floor (reference units).
inline constexpr float kDefaultFloor = 22;
// A label's floor: its own when given (above 0), else kDefaultFloor; never above its font size.
float FloorOf(float fontSize, float ownFloor);

// Width of the widest line and height of all lines of `utf8` at `fontSize`.
Vector2 Measure(std::string_view utf8, float fontSize);
// The size to draw `utf8` at: fontSize × UserScale(), shrunk until it fits `box` (when the box has an
// area), but not below `floor`.
float Fit(std::string_view utf8, float fontSize, Vector2 box, float floor);

// A label's last fit, redone only when what it depends on changed (its text is compared by a hash),
// so a label drawn every frame measures once per change.
class Kept {
 public:
  float Get(std::string_view utf8, float fontSize, Vector2 box, float floor) const;

 private:
  mutable uint64_t hash_ = 0;
  mutable uint32_t generation_ = 0;
  mutable float fontSize_ = -1, floor_ = -1, result_ = 0;
  mutable Vector2 box_{-1.0f};
};

}  // namespace engine::text_fit
