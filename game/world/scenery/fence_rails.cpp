/*
 * Fills a fence's box with rail sections in two steps: a pure calculation of where each section
 * goes, then one prefab copy per result, parented to the fence object. Positions and scales are in
 * the box's own local space, which is why the calculation divides by the box's scale. That scale
 * is read once, at Start, so resizing the box later does not lay the sections out again.
 */
#include "game/world/scenery/fence_rails.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"

namespace frostpick {
namespace {
constexpr float kShortestSection = 0.1f;
}  // namespace

void FenceRails::Reflect(engine::Fields<FenceRails>& f) {
  f.Field("sectionPrefab", &FenceRails::sectionPrefab).Field("sectionLength", &FenceRails::sectionLength);
}

std::vector<FenceRails::Section> FenceRails::Layout(const engine::Vector3& boxScale, float sectionLength) {
  std::vector<Section> out;
  const engine::Vector3 s = boxScale;
  // Written as a negated test so that NaN, which fails any > comparison, is refused along with
  // zero and negative sizes.
  if (!(s.x > 0.0f && s.y > 0.0f && s.z > 0.0f) || !std::isfinite(s.x) || !std::isfinite(s.z)) return out;
  const float span = std::max(sectionLength, kShortestSection);
  const bool alongZ = s.z > s.x;
  const float length = alongZ ? s.z : s.x;
  // A box 30 long with sections of 12 gives 2.5, rounded to 3, and a stretch of 30 / 36 = 0.83.
  // The lower bound gives a very short fence one squeezed section, and clamping first keeps the
  // int conversion in range.
  const float count = std::clamp(std::round(length / span), 1.0f, static_cast<float>(kMostSections));
  const float stretch = length / (count * span);
  // A section's +x turned onto the box's +z is a yaw of -90°; the box's scale, seen from the turned
  // section, swaps x and z.
  const engine::Quaternion turn = alongZ ? engine::Euler(0.0f, -90.0f, 0.0f) : engine::IdentityRotation();
  // The box's scale multiplies its children's, so dividing by it here leaves only the stretch
  // along the fence.
  const engine::Vector3 scale = alongZ ? engine::Vector3(stretch / s.z, 1.0f / s.y, 1.0f / s.x)
                                       : engine::Vector3(stretch / s.x, 1.0f / s.y, 1.0f / s.z);
  const int n = static_cast<int>(count);
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // From one end of the box to the other in its own units (-0.5 .. 0.5), on its floor.
    const float along = -0.5f + static_cast<float>(i) / count;
    const engine::Vector3 at = alongZ ? engine::Vector3(0.0f, -0.5f, along) : engine::Vector3(along, -0.5f, 0.0f);
    out.push_back({at, turn, scale});
  }
  return out;
}

void FenceRails::Start() {
  if (!sectionPrefab) {
    engine::Log::Warning("FenceRails on '" + gameObject().name() + "' has no sectionPrefab; the fence shows nothing");
    return;
  }
  const std::vector<Section> sections = Layout(transform().localScale(), sectionLength);
  if (sections.empty())
    engine::Log::Warning("FenceRails on '" + gameObject().name() + "': its box has no length, height or thickness");
  for (const Section& s : sections) {
    engine::GameObject& section = engine::Instantiate(*sectionPrefab, &transform());
    engine::Transform& t = section.transform();
    t.SetLocalPosition(s.localPosition);
    t.SetLocalRotation(s.localRotation);
    t.SetLocalScale(s.localScale);
  }
}

}  // namespace frostpick
