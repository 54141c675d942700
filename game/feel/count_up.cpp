/*
 * Rewrites a label's figure each frame so that it climbs from zero to the value its source wrote.
 * OnEnable restarts the clock; LateUpdate reads the label, keeps a text it did not write itself as
 * the target, and shows the share of it that Partial works out. Once the time is up, the target
 * text goes back as it was written.
 */
#include "game/feel/count_up.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/reflection.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_label.h"

namespace frostpick {
namespace {

// Accepts an integer of at least 0 that fills the whole text. The 12-character limit keeps the
// value, and minutes times 60, well inside int64_t.
bool Whole(std::string_view text, int64_t& value) {
  if (text.empty() || text.size() > 12) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

void CountUp::Reflect(engine::Fields<CountUp>& f) { f.Field("duration", &CountUp::duration); }

void CountUp::OnEnable() {
  startedAt_ = engine::Time::realtimeSinceStartupAsDouble();
  shown_.clear();
}

// Leaves `out` untouched when it returns false. Halfway gives 1 - 0.5³ = 0.875 of the figure, so
// "200" becomes "175" and "2:00" becomes 105 seconds, "1:45".
bool CountUp::Partial(const std::string& text, float progress, std::string& out) {
  const double p = std::clamp(static_cast<double>(progress), 0.0, 1.0);
  const double eased = 1 - (1 - p) * (1 - p) * (1 - p);  // quick at first, settling on the figure
  char buffer[32];
  int64_t whole = 0;
  if (Whole(text, whole)) {
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(std::llround(static_cast<double>(whole) * eased)));
    out.assign(buffer);
    return true;
  }
  const size_t colon = text.find(':');
  int64_t minutes = 0, seconds = 0;
  if (colon == std::string::npos || text.size() - colon != 3 || !Whole(std::string_view(text).substr(0, colon), minutes) ||
      !Whole(std::string_view(text).substr(colon + 1), seconds) || seconds > 59)
    return false;
  const int64_t total = std::llround(static_cast<double>(minutes * 60 + seconds) * eased);
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(total / 60), static_cast<long long>(total % 60));
  out.assign(buffer);
  return true;
}

void CountUp::LateUpdate() {
  auto* widget = GetComponent<engine::UILabel>();
  auto* canvas = widget ? nullptr : GetComponent<engine::TextMeshLabel>();
  if (!widget && !canvas) return;
  const float progress =
      duration > 0 ? static_cast<float>((engine::Time::realtimeSinceStartupAsDouble() - startedAt_) / duration) : 1.0f;
  const std::string& text = widget ? widget->text() : canvas->text();
  // A binder that writes only on change leaves our own figure standing: the target stays what it wrote.
  if (text != shown_) target_ = text;
  // Replaces just a figure written here, with the source's exact text; if the source has written
  // since, its text stands.
  if (progress >= 1) {
    if (text == shown_ && text != target_) {
      if (widget) widget->SetText(target_);
      else canvas->SetText(target_);
    }
    return;
  }
  if (!Partial(target_, progress, shown_)) return;
  if (widget) widget->SetText(shown_);
  else canvas->SetText(shown_);
}


}  // namespace frostpick
