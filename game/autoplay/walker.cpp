#include "game/autoplay/walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"

namespace frostpick::Autoplay {
namespace {

using engine::Vector2;

constexpr float kGround = 0.1f;       // a collider whose top is lower is walked on, not round
constexpr float kOverhead = 1.8f;     // one whose bottom is higher is walked under
constexpr float kMargin = 2;          // room round the outermost obstacles
constexpr double kReplanSeconds = 1.5;
constexpr float kTargetMoved = 0.75f;  // a target that moved this far gets a new way
constexpr int kLookAhead = 24;         // waypoints looked along for the farthest one in plain view
constexpr float kHeadway = 0.4f;       // units moved that count as getting somewhere
constexpr double kStuckSeconds = 1.0;
constexpr double kBackOffSeconds = 0.5;
constexpr float kBackOffTurn = 35;     // degrees off straight back, the side alternating
constexpr float kMarkAhead = 0.6f;
constexpr float kMarkRadius = 0.5f;
constexpr double kMarkSeconds = 20;

Vector2 Rotate(Vector2 v, float degrees) {
  const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The collider's footprint on the ground when it stands in the avatar's way: solid, fixed (a body's
// colliders are pushed or are the avatar's own), in physics, and between the ankles and the head. A
// ball or an upright capsule (ice, rocks, trees) stands on a disc, which leaves the gaps between two of
// them open where their boxes would meet.
struct Footprint {
  Vector2 min{0.0f}, max{0.0f};
  bool round = false;
};
bool FootprintOf(const engine::Collider& c, Footprint& out) {
  if (!c.enabled() || !c.gameObject().activeInHierarchy() || c.isTrigger() || c.attachedRigidbody()) return false;
  const engine::Bounds b = c.bounds();
  if (b.extents == engine::Vector3(0.0f)) return false;
  if (b.max().y < kGround || b.min().y > kOverhead) return false;
  out.min = {b.min().x, b.min().z};
  out.max = {b.max().x, b.max().z};
  const bool level = std::abs(b.extents.x - b.extents.z) < 1e-3f;
  out.round = level && (dynamic_cast<const engine::SphereCollider*>(&c) ||
                        (dynamic_cast<const engine::CapsuleCollider*>(&c) && b.extents.y >= b.extents.x));
  return true;
}

}  // namespace

Walker::Walker() { way_.reserve(NavGrid::MaxCells()); }

void Walker::Gather(engine::World& world) {
  static std::vector<engine::Collider*> found;
  found.clear();
  world.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots()) root->AppendComponentsInChildren<engine::Collider>(found, true);
  });
  colliders_.assign(found.begin(), found.end());
  planned_ = false;
}

void Walker::Lay(Vector2 around, double now) {
  Vector2 lo = around, hi = around;
  Footprint f;
  for (const auto& ref : colliders_)
    if (const engine::Collider* c = ref.get(); c && FootprintOf(*c, f)) lo = glm::min(lo, f.min), hi = glm::max(hi, f.max);
  grid_.Reset(lo - Vector2(kMargin), hi + Vector2(kMargin), kCell);
  for (const auto& ref : colliders_) {
    const engine::Collider* c = ref.get();
    if (!c || !FootprintOf(*c, f)) continue;
    const bool tight = now < squeezeUntil_;
    const float round = tight ? kTightClearance : kRoundClearance, square = tight ? kTightClearance : kClearance;
    if (f.round) grid_.BlockDisc((f.min + f.max) * 0.5f, (f.max.x - f.min.x) * 0.5f + round);
    else grid_.Block(f.min - Vector2(square), f.max + Vector2(square));
  }
  for (const Blocked& m : marks_)
    if (m.until > now) grid_.BlockDisc(m.at, kMarkRadius);
}

void Walker::Start() {
  planned_ = false;
  stucks_ = 0;
  backOffUntil_ = 0;
  anchorTime_ = -1;
}

void Walker::Plan(Vector2 at, Vector2 target, float within, double now) {
  Lay(at, now);
  way_.clear();
  next_ = 0;
  if (grid_.Survey(at)) {
    const NavGrid::Reach reach = grid_.Find(target, within);
    grid_.PathTo(reach, way_);
    remaining_ = reach.walk + reach.gap;
  } else {
    remaining_ = glm::distance(at, target);
  }
  planned_ = true;
  plannedTarget_ = target;
  plannedAt_ = now;
}

void Walker::Mark(Vector2 at, double now) {
  marks_[nextMark_] = {at, now + kMarkSeconds};
  nextMark_ = (nextMark_ + 1) % marks_.size();
}

bool Walker::ForgetMarks(double now) {
  bool any = false;
  for (Blocked& m : marks_) {
    any |= m.until > now;
    m.until = -1;
  }
  planned_ = false;
  return any;
}

void Walker::Stand(Vector2 at, double now) {
  anchor_ = at;
  anchorTime_ = now;
}

Vector2 Walker::Toward(Vector2 at, Vector2 target, float within, double now) {
  if (now < backOffUntil_) return backOff_;
  if (anchorTime_ < 0) Stand(at, now);
  if (!planned_ || glm::distance(target, plannedTarget_) > kTargetMoved || now - plannedAt_ > kReplanSeconds)
    Plan(at, target, within, now);

  if (glm::distance(at, anchor_) > kHeadway) {
    Stand(at, now);
  } else if (now - anchorTime_ > kStuckSeconds) {
    // Held where the grid saw no wall: block the spot ahead for a while, step back askew, then go on by
    // a way round it.
    ++stucks_;
    Mark(at + heading_ * kMarkAhead, now);
    backOff_ = Rotate(-heading_, stucks_ % 2 ? kBackOffTurn : -kBackOffTurn);
    backOffUntil_ = now + kBackOffSeconds;
    planned_ = false;
    Stand(at, now + kBackOffSeconds);
    return backOff_;
  }

  Vector2 aim = target;
  if (!grid_.Clear(at, target)) {
    const float passed = grid_.CellSize() * 0.8f;
    while (next_ < way_.size() && glm::distance(at, way_[next_]) < passed) ++next_;
    // Past the way's end the last step goes straight in: ice and buildings stand on cells of their own.
    if (next_ < way_.size()) {
      aim = way_[next_];
      const size_t last = std::min(way_.size(), next_ + kLookAhead) - 1;
      for (size_t j = last; j > next_; --j)
        if (grid_.Clear(at, way_[j])) {
          aim = way_[j];
          break;
        }
    }
  }
  const Vector2 to = aim - at;
  const float length = glm::length(to);
  if (length > 1e-4f) heading_ = to / length;
  return heading_;
}

}  // namespace frostpick::Autoplay
