/*
 * Simulates particles and decides when new ones are born. Each frame Update scales the frame time,
 * lets Simulate age and move the living particles, then has Advance walk the emission cycle and
 * call Emit for bursts and for the steady rate. Play, Stop and Pause set the state Update reads,
 * and can pass the call on to child systems. A stopped system still simulates the particles it has
 * left.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/reflection.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestDuration = 0.05f;
// A frame can wrap a very short looping cycle only so often; the rest of the frame is dropped.
constexpr int kMaxCyclesPerFrame = 64;

// Equal bounds return without drawing a number, so a fixed setting leaves the random sequence
// untouched.
float Draw(const ParticleRange& r) { return r.min == r.max ? r.min : Random::Range(r.min, r.max); }

}  // namespace

// Visits the systems on active descendants, an object's own components before its children. The
// starting object's own systems are not visited, and an inactive child is skipped with its whole
// subtree.
template <class Fn>
void ParticleSystem::ForChildren(Fn fn) const {
  // Recursion over the owned tree; no list is built, so checking every frame allocates nothing.
  struct Walk {
    static void Children(const GameObject& g, Fn& f) {
      for (const auto& child : g.children()) {
        if (!child->activeInHierarchy()) continue;
        for (const auto& c : child->components())
          if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()))
            if (!f(*ps)) return;
        Children(*child, f);
      }
    }
  };
  Walk::Children(gameObject(), fn);
}

void ParticleSystem::Awake() { Reserve(); }

namespace {

// Kept as a subsystem, so each world has its own list of enabled systems.
struct ParticleSystemList final : WorldSubsystem {
  std::vector<ParticleSystem*> live;
};

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All(World& world) {
  return world.Subsystem<ParticleSystemList>().live;
}

void ParticleSystem::OnEnable() {
  World::Current().Subsystem<ParticleSystemList>().live.push_back(this);
  if (main.playOnAwake) Play(false);
}

// Only takes the system off the list; its state, clock and particles are left as they are.
void ParticleSystem::OnDisable() {
  auto& live = World::Current().Subsystem<ParticleSystemList>().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ParticleSystem::Reserve() {
  size_t wanted = static_cast<size_t>(std::max(0, main.maxParticles));
  // Storage only grows here. Emit calls this again because maxParticles may have been raised
  // since, and its push_backs then stay within the reserved space.
  if (particles_.capacity() < wanted) particles_.reserve(wanted);
}

// Resumes a paused system where it was and starts a stopped one from time 0, keeping particles
// that are still alive. A system that is already emitting is left alone.
void ParticleSystem::Play(bool withChildren) {
  // Finished but not yet noticed by an Update (cleared, say): that is stopped.
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
  if (state_ == State::Paused) {
    state_ = State::Playing;
  } else if (state_ == State::Stopped) {
    Reserve();
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
  }
  // Children are called with false because the walk already reaches every depth; true would visit
  // deeper systems repeatedly. The comma expression returns true to keep the walk going.
  if (withChildren) ForChildren([](ParticleSystem& child) { return child.Play(false), true; });
}

// Without clear, the remaining particles live out their time, since Update halts only for Paused.
// Stopping a paused system therefore sets its particles moving again.
void ParticleSystem::Stop(bool clear, bool withChildren) {
  state_ = State::Stopped;
  emitting_ = false;
  if (clear) particles_.clear();
  if (withChildren) ForChildren([clear](ParticleSystem& child) { return child.Stop(clear, false), true; });
}

void ParticleSystem::Pause(bool withChildren) {
  if (state_ == State::Playing) state_ = State::Paused;
  if (withChildren) ForChildren([](ParticleSystem& child) { return child.Pause(false), true; });
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) ForChildren([](ParticleSystem& child) { return child.Clear(false), true; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = (state_ != State::Stopped && emitting_) || !particles_.empty();
  if (!alive && withChildren)
    ForChildren([&alive](ParticleSystem& child) {
      alive = child.IsAlive(false);
      return !alive;
    });
  return alive;
}

void ParticleSystem::Update() {
  if (state_ == State::Paused) return;
  float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * std::max(0.0f, main.simulationSpeed);
  if (dt <= 0) return;
  // Old particles move before new ones are emitted, so a new particle spends its first frame at
  // its spawn point with its full lifetime.
  Simulate(dt);
  if (state_ == State::Playing) {
    Advance(dt);
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (particles_.empty()) return;
  Vector3 gravity(0, -kGravity * main.gravityModifier, 0);
  // Local particles are stored in the object's own axes, so world-down gravity has to be turned
  // into those axes.
  if (main.simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) {
      // Fills the gap with the last particle, which avoids shifting the rest but does not keep
      // their order. i stays put so that the moved particle also gets its step this frame.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::Advance(float dt) {
  float duration = std::max(kShortestDuration, main.duration);
  float remaining = dt;
  for (int cycles = 0; remaining > 0 && emitting_; ) {
    // Cuts the frame at the end of the cycle. With duration 1, time_ 0.9 and dt 0.3, one pass
    // covers 0.1 and the next covers 0.2 from time 0.
    float step = std::min(remaining, duration - time_);
    if (emission.enabled) {
      EmitBursts(time_, time_ + step);
      rateCarry_ += std::max(0.0f, emission.rateOverTime) * step;
      int owed = static_cast<int>(rateCarry_);
      // Carries the fraction over: a rate of 10 for 0.25 s owes 2.5, so 2 are emitted and 0.5
      // waits. Without this, low rates at short frames would never emit.
      rateCarry_ -= static_cast<float>(owed);
      Emit(owed);
    }
    time_ += step;
    remaining -= step;
    if (time_ < duration) continue;
    if (!main.looping) {
      // Ends emission only; Update marks the system stopped once the last particle is gone.
      emitting_ = false;
      time_ = duration;
    } else {
      time_ = 0;
      if (++cycles >= kMaxCyclesPerFrame) break;
    }
  }
}

void ParticleSystem::EmitBursts(float from, float to) {
  // Repeats closer than a millisecond would only spin this loop; they are spaced at 1 ms.
  constexpr float kShortestInterval = 0.001f;
  for (const ParticleBurst& b : emission.bursts) {
    bool repeats = b.interval > 0 && b.cycles != 1;
    float interval = std::max(kShortestInterval, b.interval);
    // The index of the last firing: 0 without repeats, 2 for 3 cycles, and no practical end for 0
    // or fewer cycles.
    long long lastCycle = !repeats ? 0 : b.cycles <= 0 ? LLONG_MAX : b.cycles - 1LL;
    // Cycle k fires at b.time + k·interval; count those in [from, to).
    long long first = 0, last = 0;
    if (repeats) {
      // With b.time 0.1, interval 0.5 and the span 0.5 to 1.2, first is ceil(0.8) = 1 and last is
      // ceil(2.2) - 1 = 2, so it fires at 0.6 and 1.1. Excluding the end leaves a firing exactly
      // on it to the next step.
      first = std::max(0LL, static_cast<long long>(std::ceil((from - b.time) / interval)));
      last = std::min(lastCycle, static_cast<long long>(std::ceil((to - b.time) / interval)) - 1);
    } else if (!(b.time >= from && b.time < to)) {
      continue;
    }
    // Stopping at a full system also bounds the loop when many short repeats fall into one step.
    for (long long k = first; k <= last && particleCount() < main.maxParticles; ++k) {
      float at = b.time + static_cast<float>(k) * (repeats ? interval : 0.0f);
      if (at >= from && at < to) Emit(b.count);
    }
  }
}

void ParticleSystem::Emit(int count) {
  Reserve();
  // Room goes negative when maxParticles was lowered below the live count; the loop below then
  // runs zero times.
  int room = std::max(0, main.maxParticles) - particleCount();
  count = std::min(count, room);
  bool world = main.simulationSpace == ParticleSimulationSpace::World;
  for (int n = 0; n < count; ++n) {
    Vector3 position(0.0f);
    Vector3 direction = vec::forward;
    if (shape.enabled && shape.type == ParticleShapeType::Sphere) {
      position = Random::insideUnitSphere() * shape.radius;
      // A point almost at the centre has no usable direction, so a random one is drawn instead.
      direction = Magnitude(position) > 1e-6f ? Normalized(position) : Random::onUnitSphere();
    } else if (shape.enabled && shape.type == ParticleShapeType::Cone) {
      Vector2 disc = Random::insideUnitCircle();
      position = Vector3(disc.x * shape.radius, disc.y * shape.radius, 0);
      // The offset from the axis sets the tilt: the centre goes straight along z, and the rim
      // leans by the full angle. At 30 degrees a rim point at x = 1 heads along (0.5, 0, 0.866).
      float spread = std::sin(shape.angle * kDeg2Rad);
      direction = Normalized(Vector3(disc.x * spread, disc.y * spread, std::cos(shape.angle * kDeg2Rad)));
    }
    Particle p;
    p.startLifetime = Draw(main.startLifetime);
    // A particle without lifetime is never stored, but it still uses up one of the count.
    if (p.startLifetime <= 0) continue;
    p.remainingLifetime = p.startLifetime;
    p.size = Draw(main.startSize);
    p.color = main.startColor;
    float speed = Draw(main.startSpeed);
    // World particles are placed once at birth and no longer follow the object. Local ones stay in
    // its space and are converted by WorldPosition when read.
    if (world) {
      p.position = transform().TransformPoint(position);
      p.velocity = transform().TransformDirection(direction) * speed;
    } else {
      p.position = position;
      p.velocity = direction * speed;
    }
    particles_.push_back(p);
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

}  // namespace engine

// The data layer's view of a particle system: the three settings records, so that content files set
// them and copies of an effect template (Instantiate) keep them.
namespace engine {

void ParticleRange::Reflect(Fields<ParticleRange>& f) { f.Field("min", &ParticleRange::min).Field("max", &ParticleRange::max); }

void ParticleMainSettings::Reflect(Fields<ParticleMainSettings>& f) {
  using S = ParticleMainSettings;
  // Content files use these strings, so a member can be renamed freely as long as its string stays
  // the same.
  f.Field("duration", &S::duration)
      .Field("looping", &S::looping)
      .Field("playOnAwake", &S::playOnAwake)
      .Field("startLifetime", &S::startLifetime)
      .Field("startSpeed", &S::startSpeed)
      .Field("startSize", &S::startSize)
      .Field("startColor", &S::startColor)
      .Field("gravityModifier", &S::gravityModifier)
      .Field("simulationSpeed", &S::simulationSpeed)
      .Field("useUnscaledTime", &S::useUnscaledTime)
      .Field("simulationSpace", &S::simulationSpace)
      .Field("maxParticles", &S::maxParticles);
}

void ParticleBurst::Reflect(Fields<ParticleBurst>& f) {
  f.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
}

void ParticleEmissionSettings::Reflect(Fields<ParticleEmissionSettings>& f) {
  using S = ParticleEmissionSettings;
  f.Field("enabled", &S::enabled).Field("rateOverTime", &S::rateOverTime).Field("bursts", &S::bursts);
}

void ParticleShapeSettings::Reflect(Fields<ParticleShapeSettings>& f) {
  using S = ParticleShapeSettings;
  f.Field("enabled", &S::enabled).Field("type", &S::type).Field("radius", &S::radius).Field("angle", &S::angle);
}

void ParticleSystem::Reflect(Fields<ParticleSystem>& f) {
  f.Field("main", &ParticleSystem::main).Field("emission", &ParticleSystem::emission).Field("shape", &ParticleSystem::shape);
}

}  // namespace engine

