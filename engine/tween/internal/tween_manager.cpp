// Contents, each part under its "// --- <part> ---" banner:
//   guarded calls and shake randomness
//   the pool of slots
//   a frame: advancing and rendering tweens
//   shakes
//   sequences, finishing and jumping to the end
//   kills and queries
//   ids
//   sequence children

#include "engine/tween/internal/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace engine {

using tween_detail::IdInfo;
using tween_detail::Kind;
using tween_detail::State;

// --- guarded calls and shake randomness ---
namespace {

// Frame deltas are floats summed in double: an end that should fall exactly on a frame can miss it by
// rounding, which would cost a whole extra frame.
constexpr double kEpsilon = 1e-5;
// Ids nobody uses any more are forgotten in batches, so restarting a tween with the same id every
// frame neither allocates nor rehashes.
constexpr int kMaxUnusedIds = 256;

// Each manager takes the next number as its serial, and sequence handles are created with it, so
// that handles from different worlds can be told apart.
uint32_t g_nextSerial = 1;

// Runs a user callable and turns an exception into a log entry and a false result. Callers release
// the tween when a setter, getter or onUpdate fails, but ignore the result for onComplete and
// sequence callbacks, so a throw there does not stop the rest.
template <class F>
bool Guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("Unknown exception in a tween callback");
  }
  return false;
}

// `state` is the generator's only memory, so a shake that starts from the same `random` value
// draws the same numbers again.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The shift leaves 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
// round up to 1.
float Uniform(uint64_t& state) { return static_cast<float>(SplitMix(state) >> 40) / static_cast<float>(1u << 24); }

Vector3 UnitVector(uint64_t& state) {
  const float z = Uniform(state) * 2 - 1;
  const float phi = Uniform(state) * 6.28318530718f;
  // Rounding can push 1 - z * z slightly below zero near the poles; the clamp keeps a NaN out of
  // the direction.
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return Vector3(r * std::cos(phi), r * std::sin(phi), z);
}

}  // namespace

// --- the pool of slots ---
TweenManager::TweenManager() : serial_(g_nextSerial++) {}
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(World& world) {
  TweenManager& m = world.Subsystem<TweenManager>();
  // Without the flag, a second call would add a second hook and tweens would advance twice per
  // frame. The hook keeps a pointer to the time state, so it reads the deltas of the frame being
  // run.
  if (!m.hooked_) {
    m.hooked_ = true;
    const TimeState* time = &world.time();
    world.AddHook(FramePhase::Tweens, [&m, time] { m.Update(time->deltaTime, time->unscaledDeltaTime); });
  }
  return m;
}

TweenManager* TweenManager::Current() {
  return World::HasCurrent() ? World::Current().FindSubsystem<TweenManager>() : nullptr;
}

TweenManager::Slot* TweenManager::Find(uint32_t index, uint32_t generation) {
  // hot() does no bounds check, so the index is tested first. Release changes the generation,
  // which makes handles to an ended tween fail here even after its slot is reused.
  if (index >= poolSize_) return nullptr;
  Slot& s = hot(index);
  return s.generation == generation && s.state == State::Active ? &s : nullptr;
}

uint32_t TweenManager::Allocate(Kind kind) {
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    if (poolSize_ % kChunkSize == 0) {
      hot_.push_back(std::make_unique<Slot[]>(kChunkSize));
      cold_.push_back(std::make_unique<Cold[]>(kChunkSize));
      // Room for every slot to come back, had now as the pool grows: a slot's return to the pool is
      // often the first of its frame's work, and must not allocate.
      const size_t slots = hot_.size() * kChunkSize;
      free_.reserve(slots);
      pendingFree_.reserve(slots);
    }
    i = static_cast<uint32_t>(poolSize_++);
  }
  Slot& s = hot(i);
  s.state = State::Active;
  s.kind = kind;
  s.ease = kDefaultEase;
  s.clock = TweenClock::Game;
  s.started = s.nested = s.completing = s.hasOnUpdate = s.hasLink = s.snapping = s.fadeOut = false;
  s.listed = true;
  s.target = ObjectId{};
  s.elapsed = 0;
  s.delay = s.duration = 0;
  s.param1 = DefaultAmplitudeOrOvershoot(kDefaultEase);
  s.param2 = kDefaultPeriod;
  s.from = s.to = Vector4(0.0f);
  Cold& c = cold(i);
  c.lastAppendAt = 0;
  c.link = ObjectId{};
  c.parent = kNone;
  c.shake = Shake{};
  active_.push_back(i);
  ++live_;
  return i;
}

void TweenManager::Release(uint32_t i) {
  Slot& s = hot(i);
  // Makes a second release harmless: live_ and the id's reference count go down once per tween.
  if (s.state != State::Active) return;
  s.state = State::Dead;
  // The new generation makes handles stale at once and tells code further up the call stack that
  // the tween ended during a callback. After 0xffffffff it wraps to 1, skipping 0.
  if (++s.generation == 0) s.generation = 1;
  --live_;
  Cold& c = cold(i);
  DropId(c);
  // Children end with their sequence, without completion. The generation check skips a child that
  // ended earlier, whose slot may now belong to another tween.
  if (s.kind == Kind::Sequence)
    for (const Entry& e : c.entries)
      if (e.child != kNone && hot(e.child).generation == e.childGeneration) Release(e.child);
  // Its callables may be running right now (a setter that kills its own tween): they are destroyed
  // later, when the slot goes back to the pool.
  if (!s.listed) pendingFree_.push_back(i);
}

void TweenManager::Free(uint32_t i) {
  Slot& s = hot(i);
  Cold& c = cold(i);
  s.setter.Reset();
  c.getter.Reset();
  c.onUpdate.Reset();
  c.onComplete.Reset();
  c.entries.clear();  // keeps its capacity for the next sequence in this slot
  s.state = State::Free;
  free_.push_back(i);
}

bool TweenManager::TargetGone(uint32_t i, const Slot& s) {
  // Target index 0 means the tween has no target, so there is nothing that could die.
  return (s.target.index != 0 && !ObjectTable::IsAlive(s.target)) ||
         (s.hasLink && !ObjectTable::IsAlive(cold(i).link));
}

// --- a frame: advancing and rendering tweens ---
void TweenManager::Update(float gameDelta, float realDelta) {
  // These slots died outside active_, perhaps inside one of their own callbacks. By the start of
  // the next pass those calls have returned and the callables can be destroyed.
  for (uint32_t i : pendingFree_) Free(i);
  pendingFree_.clear();
  if (unusedIds_ > kMaxUnusedIds) PurgeIds();

  const size_t n = active_.size();
  // Compacts active_ in place: `kept` never passes `r`, so no unread index is overwritten. Access
  // goes by index because a callback may start a tween and reallocate the vector.
  size_t kept = 0;
  for (size_t r = 0; r < n; ++r) {
    const uint32_t i = active_[r];
    Slot& s = hot(i);
    // Nested tweens are skipped because RenderSequence sets their elapsed time; adding the delta
    // here as well would advance them twice.
    if (s.state == State::Active && !s.nested) {
      s.elapsed += s.clock == TweenClock::Real ? realDelta : gameDelta;
      if (!StepRunningValue(i, s)) Render(i);
    }
    // Tested again because rendering may have ended the tween. Nested slots also leave the list
    // here.
    if (s.state == State::Active && !s.nested) {
      active_[kept++] = i;
    } else {
      // Once unlisted, a later Release has to queue the slot in pendingFree_. A slot that is
      // already dead is freed now, as its own render call has returned.
      s.listed = false;
      if (s.state == State::Dead) Free(i);
    }
  }
  // Tweens started by callbacks during this pass first advance in the next frame.
  const size_t grown = active_.size();
  // Closes the gap left by ended tweens. With n = 4, kept = 2 and grown = 5, the new tween at
  // index 4 moves to index 2 and the list shrinks to 3.
  for (size_t r = n; r < grown; ++r) active_[kept++] = active_[r];
  active_.resize(kept);
}

// The common case inline: a value tween past its start and before its end, with nothing else to call.
// Everything else (start, end, dead target, callbacks, errors) goes through Render.
inline bool TweenManager::StepRunningValue(uint32_t i, Slot& s) {
  if (s.kind != Kind::Value || !s.started || s.hasOnUpdate || s.hasLink) return false;
  const double local = s.elapsed - s.delay;
  // Leaves the last step to Render, which writes the exact end value and finishes the tween. It
  // also keeps a zero duration away from the division below.
  if (local >= static_cast<double>(s.duration) - kEpsilon) return false;
  if (s.target.index != 0 && !ObjectTable::IsAlive(s.target)) return false;
  const float u = static_cast<float>(local / s.duration);
  // OutQuad is computed in place to save the call: u = 0.5 gives 0.5 * 1.5 = 0.75.
  const float eased = s.ease == Ease::OutQuad ? u * (2 - u) : EvaluateEase(s.ease, u, s.param1, s.param2);
  const Vector4 value = s.from + (s.to - s.from) * eased;
  // The setter may kill its own tween. Nothing here reads the slot afterwards, and Update checks
  // the state again.
  if (!Guarded([&] { s.setter(value); })) Release(i);
  return true;
}

void TweenManager::Render(uint32_t i) {
  Slot& s = hot(i);
  // Checked before the delay, so a tween whose target dies while it waits is released without
  // onComplete.
  if (TargetGone(i, s)) {
    Release(i);
    return;
  }
  const double local = s.elapsed - s.delay;
  if (local < 0) return;
  switch (s.kind) {
    case Kind::Value: RenderValue(i, s, local); break;
    case Kind::ShakePosition:
    case Kind::ShakeRotation: RenderShake(i, s, local); break;
    case Kind::Sequence: RenderSequence(i, s, local); break;
  }
}

void TweenManager::RenderValue(uint32_t i, Slot& s, double local) {
  // User code called below may kill this tween. The slot's memory stays valid, so comparing
  // generations after such a call shows whether to stop.
  const uint32_t generation = s.generation;
  if (!s.started) {
    s.started = true;
    Cold& c = cold(i);
    // The start value is read on the first render after the delay, not at creation, so changes
    // made while waiting are picked up. Without a getter, `from` stays as it was set.
    if (c.getter && !Guarded([&] { s.from = c.getter(); })) {
      Release(i);
      return;
    }
    if (s.generation != generation) return;
  }
  const bool done = local >= static_cast<double>(s.duration) - kEpsilon;
  // The last step writes `to` itself, free of interpolation rounding, and a zero duration never
  // reaches the division.
  Vector4 value = s.to;
  if (!done) {
    const float eased = EvaluateEase(s.ease, static_cast<float>(local / s.duration), s.param1, s.param2);
    value = s.from + (s.to - s.from) * eased;
  }
  if (!Guarded([&] { s.setter(value); })) {
    Release(i);
    return;
  }
  if (s.generation != generation) return;
  if (s.hasOnUpdate) {
    // A throw releases the tween and so changes its generation; the next check therefore covers
    // both an exception and a kill from inside the callback.
    if (!Guarded([&] { cold(i).onUpdate(); })) Release(i);
    if (s.generation != generation) return;
  }
  if (done) Finish(i);
}

void TweenManager::RenderShake(uint32_t i, Slot& s, double local) {
  const uint32_t generation = s.generation;
  Shake& k = cold(i).shake;
  if (!s.started) {
    s.started = true;
    k.segment = 0;
    // The swing starts from zero offset towards waypoint 1, so the object does not jump when the
    // shake begins.
    k.waypointFrom = Vector3(0.0f);
    k.waypointTo = NextWaypoint(k, 1, s.fadeOut);
    k.base = k.written = k.transform->localPosition();
    k.baseRotation = k.writtenRotation = k.transform->localRotation();
    // Must follow the two pose assignments above, because it replaces the base and written
    // rotation with those derived from the running shake.
    if (s.kind == Kind::ShakeRotation) TakeOverRotation(i, s, k);
  }
  const bool done = local >= static_cast<double>(s.duration) - kEpsilon;
  Vector3 offset(0.0f);
  if (!done) {
    const double length = static_cast<double>(s.duration) / k.segments;
    // With a duration of 1 s and 4 segments, each lasts 0.25 s: local = 0.6 falls in segment 2,
    // and f below is (0.6 - 0.5) / 0.25 = 0.4. The min keeps rounding near the end from giving
    // segment 4.
    const int segment = std::min(k.segments - 1, static_cast<int>(local / length));
    // A long frame may skip segments. Walking through them one by one draws the same waypoints in
    // the same order as short frames would, so the path does not depend on the frame rate.
    while (k.segment < segment) {
      ++k.segment;
      k.waypointFrom = k.waypointTo;
      // The last segment heads for zero, which brings the object back to its base before the shake
      // ends.
      k.waypointTo = k.segment + 1 < k.segments ? NextWaypoint(k, k.segment + 1, s.fadeOut) : Vector3(0.0f);
    }
    const float f = static_cast<float>((local - k.segment * length) / length);
    offset = glm::mix(k.waypointFrom, k.waypointTo, std::clamp(f, 0.0f, 1.0f));
  }
  ApplyShake(s, k, offset, done);
  if (s.hasOnUpdate) {
    if (!Guarded([&] { cold(i).onUpdate(); })) Release(i);
    if (s.generation != generation) return;
  }
  if (done) Finish(i);
}

// --- shakes ---
Vector3 TweenManager::NextWaypoint(Shake& k, int index, bool fadeOut) {
  Vector3 direction = UnitVector(k.random);
  if (index > 1) {
    // Swing back: the reverse of the last direction, turned by up to `randomness` degrees.
    const Vector3 back = -k.direction;
    Vector3 axis = glm::cross(back, direction);
    // Nearly parallel vectors give a cross product close to zero, which cannot be normalized. A
    // fixed vector that is not parallel to `back` supplies the axis instead.
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, std::abs(back.x) < 0.9f ? vec::right : vec::up);
    direction = AngleAxis(Uniform(k.random) * k.randomness, glm::normalize(axis)) * back;
  }
  k.direction = direction;
  // The fade falls in equal steps: with 5 segments, waypoint 1 keeps 0.8 of the strength and
  // waypoint 4 keeps 0.2.
  const float fade = fadeOut ? static_cast<float>(k.segments - index) / static_cast<float>(k.segments) : 1.0f;
  return direction * k.strength * fade;
}

// Rotations do not commute, so two rotation shakes on one object could not both undo their own part
// exactly: a new one takes the rest pose from the running one, starts its swing from where that one
// stands, and ends it.
void TweenManager::TakeOverRotation(uint32_t i, const Slot& s, Shake& k) {
  for (uint32_t j : active_) {
    const Slot& o = hot(j);
    if (j == i || o.state != State::Active || o.kind != Kind::ShakeRotation || !o.started || !(o.target == s.target))
      continue;
    const Shake& running = cold(j).shake;
    const Quaternion now = k.transform->localRotation();
    // If nothing else turned the object, its base is copied exactly. Otherwise now = base *
    // offset, so multiplying by the inverse offset on the right recovers the base.
    k.baseRotation = now == running.writtenRotation ? running.baseRotation : now * glm::inverse(running.offsetRotation);
    k.offsetRotation = running.offsetRotation;
    k.offset = k.waypointFrom = running.offset;
    k.writtenRotation = now;
    Release(j);
  }
}

void TweenManager::ApplyShake(const Slot& s, Shake& k, const Vector3& offset, bool final) {
  Transform& t = *k.transform;
  if (s.kind == Kind::ShakePosition) {
    const Vector3 now = t.localPosition();
    // Something else moved the object, so the base follows. With base 10 and offset 2 the shake
    // wrote 12; if the position is now 15, the base becomes 13.
    if (now != k.written) k.base = now - k.offset;
    Vector3 next = k.base + offset;
    if (final) next = k.base;
    else if (s.snapping) next = glm::round(next);
    t.SetLocalPosition(next);
    // Stores the offset really applied, snapping included. For base 0.3 and a requested 1.4, the
    // position rounds to 2 and the offset is 1.7; keeping 1.4 would shift the base when other
    // motion is detected.
    k.offset = next - k.base;
    // Read back from the transform, so the next comparison is against what localPosition() returns
    // rather than what was requested.
    k.written = t.localPosition();
  } else {
    const Quaternion now = t.localRotation();
    if (now != k.writtenRotation) k.baseRotation = now * glm::inverse(k.offsetRotation);
    k.offset = final ? Vector3(0.0f) : offset;
    k.offsetRotation = final ? IdentityRotation() : Euler(offset);
    t.SetLocalRotation(final ? k.baseRotation : k.baseRotation * k.offsetRotation);
    k.writtenRotation = t.localRotation();
  }
}

// --- sequences, finishing and jumping to the end ---
void TweenManager::RenderSequence(uint32_t i, Slot& s, double local) {
  const uint32_t generation = s.generation;
  s.started = true;
  Cold& c = cold(i);
  // A started sequence takes no new entries, so `entries` keeps its storage through the callbacks.
  for (size_t k = 0; k < c.entries.size(); ++k) {
    Entry& e = c.entries[k];
    // Entries are sorted by time, so the first one still ahead ends the scan.
    if (e.at > local + kEpsilon) break;
    if (e.child == kNone) {
      if (e.fired) continue;
      // Set before the call: a callback that completes its own sequence re-enters these entries
      // through JumpToEnd and must not run again.
      e.fired = true;
      Guarded([&] { e.callback(); });
    } else {
      Slot& child = hot(e.child);
      if (child.generation != e.childGeneration || child.state != State::Active) continue;
      // The child's time derives from the sequence, whatever its own clock: at local = 2.5, a
      // child placed at 2 has elapsed 0.5, its own delay included. A child past its end finishes
      // itself in Render.
      child.elapsed = local - e.at;
      Render(e.child);
    }
    if (s.generation != generation) return;
  }
  if (s.hasOnUpdate) {
    if (!Guarded([&] { c.onUpdate(); })) Release(i);
    if (s.generation != generation) return;
  }
  if (local >= static_cast<double>(s.duration) - kEpsilon) Finish(i);
}

void TweenManager::Finish(uint32_t i) {
  Slot& s = hot(i);
  const uint32_t generation = s.generation;
  // If onComplete kills this tween with `complete` set, KillSlot sees the flag and just releases
  // it, so the completion does not run twice.
  s.completing = true;
  Cold& c = cold(i);
  if (c.onComplete) Guarded([&] { c.onComplete(); });
  if (s.generation == generation) Release(i);
}

// Applies the end state without calling onUpdate. Returns true if the tween is still alive and the
// caller must Finish it, false if a callable ended it on the way.
bool TweenManager::JumpToEnd(uint32_t i) {
  Slot& s = hot(i);
  const uint32_t generation = s.generation;
  // Besides stopping a nested completion, the flag makes a sequence refuse new entries, so
  // `entries` keeps its storage during the loop below.
  s.completing = true;
  switch (s.kind) {
    case Kind::Value:
      if (!Guarded([&] { s.setter(s.to); })) Release(i);
      break;
    case Kind::ShakePosition:
    case Kind::ShakeRotation:
      // A shake that has not started has moved nothing and has no base pose to restore.
      if (s.started) ApplyShake(s, cold(i).shake, Vector3(0.0f), true);
      break;
    case Kind::Sequence: {
      Cold& c = cold(i);
      for (size_t k = 0; k < c.entries.size(); ++k) {
        Entry& e = c.entries[k];
        if (e.child == kNone) {
          if (e.fired) continue;
          e.fired = true;
          Guarded([&] { c.entries[k].callback(); });
        } else if (hot(e.child).generation == e.childGeneration) {
          // Entries run in time order, and each child still alive is completed with its own
          // onComplete.
          KillSlot(e.child, true);
        }
        if (s.generation != generation) return false;
      }
      break;
    }
  }
  return s.generation == generation;
}

// --- kills and queries ---
void TweenManager::KillSlot(uint32_t i, bool complete) {
  Slot& s = hot(i);
  if (s.state != State::Active) return;
  // With a dead target or link there is nothing left to bring to its end, so even a completing
  // kill only releases the tween.
  if (!complete || s.completing || TargetGone(i, s)) {
    Release(i);
    return;
  }
  if (JumpToEnd(i)) Finish(i);
}

template <class Match>
void TweenManager::KillMatching(uint32_t i, const Match& match, bool complete, int& count) {
  Slot& s = hot(i);
  if (s.state != State::Active) return;
  // A matching sequence counts as one and takes its children along; they are searched only when
  // the sequence itself does not match.
  if (match(i)) {
    ++count;
    KillSlot(i, complete);
    return;
  }
  if (s.kind != Kind::Sequence) return;
  Cold& c = cold(i);
  // Entries are indexed afresh on each round, since a completion may add to a sequence that has
  // not started and move the vector's storage.
  for (size_t k = 0; k < c.entries.size(); ++k) {
    const uint32_t child = c.entries[k].child;
    if (child != kNone && hot(child).generation == c.entries[k].childGeneration)
      KillMatching(child, match, complete, count);
  }
}

template <class Match>
int TweenManager::KillWhere(const Match& match, bool complete) {
  int count = 0;
  // Tweens started by completions during this call are left alone.
  const size_t n = active_.size();
  for (size_t r = 0; r < n; ++r) {
    const uint32_t i = active_[r];
    const Slot& s = hot(i);
    // Nested tweens are reached through their sequence, so a match on the sequence takes
    // precedence.
    if (s.state == State::Active && !s.nested) KillMatching(i, match, complete, count);
  }
  return count;
}

int TweenManager::Kill(std::string_view id, bool complete) {
  auto it = ids_.find(id);
  if (it == ids_.end() || it->second.refs == 0) return 0;
  const IdInfo* info = &it->second;
  // Comparing addresses is enough: unordered_map keeps its elements in place when it rehashes, and
  // unused entries are erased only at the start of Update.
  return KillWhere([&](uint32_t i) { return cold(i).id == info; }, complete);
}

int TweenManager::Kill(const Object& target, bool complete) {
  const ObjectId id = target.id();
  // Index 0 marks tweens without a target, so going on would match those.
  if (id.index == 0) return 0;
  // The Transform helpers target the transform: killing by its object reaches them too.
  const auto* go = dynamic_cast<const GameObject*>(&target);
  const ObjectId transform = go ? go->transform().id() : id;
  return KillWhere(
      [&](uint32_t i) {
        const Slot& s = hot(i);
        return s.target == id || s.target == transform || (s.hasLink && cold(i).link == id);
      },
      complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](uint32_t) { return true; }, complete);
}

bool TweenManager::IsTweening(std::string_view id) const {
  auto it = ids_.find(id);
  return it != ids_.end() && it->second.refs > 0;
}

// --- ids ---
void TweenManager::SetId(uint32_t i, std::string_view id) {
  Cold& c = cold(i);
  // Setting the same id again balances out: refs drops from 1 to 0 and the entry counts as unused,
  // then the lookup below finds it and reverses both.
  DropId(c);
  if (id.empty()) return;
  auto it = ids_.find(id);
  if (it == ids_.end()) {
    it = ids_.emplace(std::string(id), IdInfo{}).first;
    it->second.text = &it->first;
  } else if (it->second.refs == 0) {
    --unusedIds_;
  }
  ++it->second.refs;
  c.id = &it->second;
}

void TweenManager::DropId(Cold& c) {
  if (!c.id) return;
  if (--c.id->refs == 0) ++unusedIds_;
  c.id = nullptr;
}

// Only between passes: no kill scan holds an IdInfo then.
void TweenManager::PurgeIds() {
  std::erase_if(ids_, [](const auto& entry) { return entry.second.refs == 0; });
  unusedIds_ = 0;
}

// --- sequence children ---
bool TweenManager::Adopt(uint32_t sequence, uint32_t child, uint32_t childGeneration, double at, const char* what) {
  Slot& s = hot(sequence);
  Slot* c = Find(child, childGeneration);
  const char* problem = nullptr;
  if (s.started || s.completing) problem = "the sequence has already started";
  else if (!c) problem = "the tween is no longer active";
  else if (child == sequence) problem = "a sequence cannot contain itself";
  else if (c->nested) problem = "the tween is already in a sequence";
  else if (c->started || c->elapsed > 0) problem = "the tween has already started";
  // Walks up through the enclosing sequences. If A contains B, adding A to B is refused; such a
  // cycle would make rendering recurse without end.
  for (uint32_t p = cold(sequence).parent; !problem && p != kNone; p = cold(p).parent)
    if (p == child) problem = "a sequence cannot contain a sequence it is part of";
  if (problem) {
    Log::Warning(std::string("Sequence ") + what + ": " + problem + "; nothing was added");
    return false;
  }
  c->nested = true;
  cold(child).parent = sequence;
  Entry e;
  e.at = at;
  e.child = child;
  e.childGeneration = childGeneration;
  InsertEntry(cold(sequence), std::move(e));
  // A child at 2 s with 0.5 s delay and 1 s duration stretches the sequence to 3.5 s; one that
  // ends earlier leaves the length alone.
  s.duration = std::max(s.duration, static_cast<float>(at + Span(child)));
  return true;
}

void TweenManager::InsertEntry(Cold& c, Entry&& e) {
  // upper_bound places a new entry after those with the same time, so equal times run in the order
  // they were added.
  auto at = std::upper_bound(c.entries.begin(), c.entries.end(), e.at,
                             [](double t, const Entry& x) { return t < x.at; });
  c.entries.insert(at, std::move(e));
}

}  // namespace engine
