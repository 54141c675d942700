#pragma once
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"

namespace engine {

class World;

template <class T>
class Fields;

// A value drawn uniformly from [min, max] for each new particle; equal ends give a constant.
struct ParticleRange {
  float min = 0;
  float max = 0;
  ParticleRange() = default;
  ParticleRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as a range
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  static void Reflect(Fields<ParticleRange>& f);
};

enum class ParticleSimulationSpace { Local, World };

// Designer settings of the system as a whole. Records for the data layer, fields named as the members.
struct ParticleMainSettings {
  float duration = 5;  // seconds of one emission cycle; at least 0.05 is used
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object becomes active and enabled
  ParticleRange startLifetime{5};  // seconds
  ParticleRange startSpeed{5};     // world units per second along the shape's direction
  ParticleRange startSize{1};      // world units
  Color startColor{};
  float gravityModifier = 0;  // multiples of 9.81 units/s² downwards
  float simulationSpeed = 1;
  bool useUnscaledTime = false;  // game time by default
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;  // storage is reserved for this many; emission beyond it is dropped
  static void Reflect(Fields<ParticleMainSettings>& f);
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times every `interval`
// seconds (cycles 0: as long as the cycle lasts).
struct ParticleBurst {
  float time = 0;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;
  static void Reflect(Fields<ParticleBurst>& f);
};

struct ParticleEmissionSettings {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  static void Reflect(Fields<ParticleEmissionSettings>& f);
};

enum class ParticleShapeType {
  Point,   // from the origin along the object's forward (+z)
  Sphere,  // from inside a ball of `radius`, outwards
  Cone,    // from a disc of `radius` in the object's x–y plane, along +z spread by up to `angle`
};

struct ParticleShapeSettings {
  bool enabled = true;
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1;   // world units (scaled by the object's scale in world simulation)
  float angle = 25;   // degrees, cone only
  static void Reflect(Fields<ParticleShapeSettings>& f);
};

// One live particle. Position and velocity are in the system's simulation space: relative to the
// object for Local, world for World (WorldPosition converts either).
struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  float size = 1;
  Color color{};
  float startLifetime = 1;
  float remainingLifetime = 1;  // seconds; the particle dies at 0
};

// Emits and simulates particles on game time (or real time when asked). Drawing is the renderer's:
// it reads particles() each frame.
//
// States: stopped → Play → playing (emitting; a non-looping system stops emitting at the end of its
// duration and becomes stopped once its last particle has died) → Stop → stopped (no emission; live
// particles run out their lifetime unless cleared). Particles keep simulating while stopped.
// Child systems are the ParticleSystems on active descendant objects; Play, Stop, Clear and IsAlive
// reach them when `withChildren` is true.
class ParticleSystem : public MonoBehaviour {
 public:
  ParticleMainSettings main;
  ParticleEmissionSettings emission;
  ParticleShapeSettings shape;

  // Registered with the data layer (these three records), so scene files set them and copies keep them.
  static void Reflect(Fields<ParticleSystem>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Systems that are enabled on active objects, in the order they became so, so a drawing pass finds
  // them without searching the scene. Transient: do not keep the vector across frames.
  static const std::vector<ParticleSystem*>& All(World& world);

  // Starts a stopped system from time 0 (a playing one goes on; a paused one resumes).
  void Play(bool withChildren = true);
  // Stops emitting. With `clear`, live particles are removed too, so IsAlive turns false at once.
  void Stop(bool clear = false, bool withChildren = true);
  void Pause(bool withChildren = true);
  // Removes live particles; emission goes on if playing.
  void Clear(bool withChildren = true);
  // True while playing and still to emit, or while particles live (children included when asked).
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Live particles, in no particular order. Transient: valid until the next Update or call that
  // changes the system; do not store.
  std::span<const Particle> particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;
  // Emits `count` particles now, as the shape would (bounded by maxParticles).
  void Emit(int count);

 private:
  enum class State { Stopped, Playing, Paused };
  template <class Fn>
  void ForChildren(Fn fn) const;
  void Reserve();
  void Simulate(float dt);
  void Advance(float dt);
  void EmitBursts(float from, float to);

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0;
  float rateCarry_ = 0;  // fraction of a particle owed by the rate from earlier frames
};

}  // namespace engine
