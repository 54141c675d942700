/*
 * Steps particle systems in a test world and checks when they emit, how long they count as alive,
 * and how calls on a parent reach its children. Playing, emitting and alive are separate states:
 * emission ends with the duration, while the system goes on playing until its last particle has
 * died. Most cases build on the one-shot baseline from Make and count particles after a known
 * number of steps. Time scale is global, so the test that changes it puts it back.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Exact in binary, so burst times, durations and lifetimes given in eighths fall right on a step.
constexpr double kFrame = 0.125;

class ParticleSystemTest : public testing::WorldTest {
 protected:
  // A system configured before it wakes, as a scene file would have it: plays on activation.
  ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure, Transform* parent = nullptr) {
    GameObject& g = Create("Effect", parent);
    g.SetActive(false);
    auto* ps = g.AddComponent<ParticleSystem>();
    // A one-shot baseline with a 0.5 s duration, 1 s lifetimes and no steady emission. The
    // configure callback runs after it, so a test overrides only what it cares about.
    ps->main.looping = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 0;
    configure(*ps);
    g.SetActive(true);
    return *ps;
  }
};

TEST_F(ParticleSystemTest, AliveUntilItsLastParticleDies) {
  ParticleSystem& ps = Make([](ParticleSystem& p) { p.emission.bursts = {{.time = 0, .count = 5}}; });
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive()) << "still to emit before the first step";
  // A burst at time 0 is emitted by the first step, not by activation.
  Step(1, kFrame);
  EXPECT_EQ(ps.particleCount(), 5);
  tw.StepSeconds(0.75, kFrame);  // past the 0.5 s duration: no more to emit, particles still live
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive());
  // 1.125 s have now passed in all, more than the lifetime of particles born in the first step.
  tw.StepSeconds(0.25, kFrame);  // their 1 s lifetime is over
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_TRUE(ps.isStopped());

  ps.Play();
  EXPECT_TRUE(ps.IsAlive()) << "a stopped system plays again from the start";
  Step(1, kFrame);
  EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearAlsoEndsTheParticles) {
  for (bool clear : {false, true}) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
      p.main.looping = true;
      p.emission.rateOverTime = 16;
    });
    tw.StepSeconds(0.5, kFrame);
    int live = ps.particleCount();
    // 16 per second for 0.5 s gives 8, and none has reached its 1 s lifetime yet.
    ASSERT_EQ(live, 8);
    ps.Stop(clear);
    EXPECT_FALSE(ps.isPlaying());
    // Plain Stop leaves the live particles to finish, so the system stays alive; with clear they
    // go at once.
    EXPECT_EQ(ps.IsAlive(), !clear) << "clear " << clear;
    Step(1, kFrame);
    EXPECT_LE(ps.particleCount(), clear ? 0 : live) << "nothing new after Stop";
    tw.StepSeconds(1.0, kFrame);
    EXPECT_FALSE(ps.IsAlive()) << "a stopped looping system dies with its particles";
    Object::DestroyImmediate(&ps.gameObject());
  }
}

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCounts) {
  struct Case {
    const char* what;
    bool looping;
    std::vector<ParticleBurst> bursts;
    float rate;
    int maxParticles;
    double seconds;
    int expected;
  };
  // All but the looping case emit for 0.5 s only. Three cycles from 0.125 s fire at 0.125, 0.25
  // and 0.375, so 3 × 7 = 21. Zero cycles means repeating without a count: 0.25 and 0.375 fire,
  // but the next would fall on the end at 0.5, so 2. Looping for 1.5 s makes three passes of 3 +
  // 2, so 15. The rate case gives 16 × 0.5 = 8.
  const Case cases[] = {
      {"one burst", false, {{.time = 0.25f, .count = 7}}, 0, 1000, 1, 7},
      {"three cycles", false, {{.time = 0.125f, .count = 7, .cycles = 3, .interval = 0.125f}}, 0, 1000, 1, 21},
      {"cycles past the duration never fire", false, {{.time = 0.25f, .count = 1, .cycles = 0, .interval = 0.125f}}, 0,
       1000, 2, 2},
      {"looping repeats the bursts each cycle", true, {{.time = 0, .count = 3}, {.time = 0.25f, .count = 2}}, 0, 1000,
       1.5, 15},
      {"rate over time", false, {}, 16, 1000, 1, 8},
      {"capped by maxParticles", false, {{.time = 0, .count = 50}}, 0, 20, 1, 20},
  };
  for (const Case& c : cases) {
    ParticleSystem& ps = Make([&](ParticleSystem& p) {
      p.main.looping = c.looping;
      // Far longer than any case runs, so no particle dies and the live count equals the number
      // emitted.
      p.main.startLifetime = 100;
      p.main.maxParticles = c.maxParticles;
      p.emission.bursts = c.bursts;
      p.emission.rateOverTime = c.rate;
    });
    tw.StepSeconds(c.seconds, kFrame);
    EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
    // Removed before the next case, so that later steps do not simulate it as well.
    Object::DestroyImmediate(&ps.gameObject());
  }
}

TEST_F(ParticleSystemTest, ChildSystemsCountForAliveAndFollowPlayStopClear) {
  // With no bursts and a zero rate the parent never has particles, so any sign of life later on
  // comes from the child.
  ParticleSystem& parent = Make([](ParticleSystem&) {});
  ParticleSystem& child = Make([](ParticleSystem& p) {
    // Keeps the child still on activation, so that only the parent's Play can start it.
    p.main.playOnAwake = false;
    p.emission.bursts = {{.time = 0, .count = 4}};
  }, &parent.transform());
  EXPECT_TRUE(child.isStopped());
  // The parent has been playing since it woke, before the child existed; stopping it first makes
  // the next Play a fresh start for both.
  parent.Stop();
  parent.Play();
  EXPECT_TRUE(child.isPlaying()) << "Play reaches the children";
  // Past the 0.5 s duration of both systems but within the 1 s lifetime of the child's four
  // particles.
  tw.StepSeconds(0.75, kFrame);
  EXPECT_FALSE(parent.IsAlive(false)) << "the parent itself emits nothing";
  EXPECT_TRUE(parent.IsAlive(true)) << "its child's particles still live";
  parent.Clear();
  EXPECT_EQ(child.particleCount(), 0);
  EXPECT_FALSE(parent.IsAlive());

  parent.Play();
  Step(1, kFrame);
  EXPECT_EQ(child.particleCount(), 4) << "a finished child plays again";
  tw.StepSeconds(0.5, kFrame);
  // Stopped describes the parent alone, while IsAlive without an argument looks at the children
  // too, so both can be true at once.
  EXPECT_TRUE(parent.isStopped());
  EXPECT_TRUE(parent.IsAlive());
  child.gameObject().SetActive(false);
  EXPECT_FALSE(parent.IsAlive()) << "an inactive child is not simulated and does not hold the parent alive";
  child.gameObject().SetActive(true);
  parent.Stop(true);
  EXPECT_EQ(child.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartValuesShapesAndGravityShapeTheParticles) {
  ParticleSystem& sphere = Make([](ParticleSystem& p) {
    p.shape.type = ParticleShapeType::Sphere;
    p.shape.radius = 2;
    p.main.startSpeed = 0;
    p.main.startSize = {0.5f, 1.5f};
    p.main.startColor = {1, 0, 0, 0.5f};
    p.main.simulationSpace = ParticleSimulationSpace::World;
    p.emission.bursts = {{.time = 0, .count = 50}};
  });
  sphere.transform().SetPosition({10, 0, 0});
  // Restarted after the move, so the burst is emitted around the new position. World-space
  // particles do not follow the transform once they are out.
  sphere.Stop(true);
  sphere.Play();
  Step(1, kFrame);
  ASSERT_EQ(sphere.particleCount(), 50);
  for (const Particle& p : sphere.particles()) {
    // With zero start speed the particles stay where the sphere placed them, at most its radius
    // from the centre.
    EXPECT_LE(Distance(sphere.WorldPosition(p), {10, 0, 0}), 2.0f + 1e-4f);
    EXPECT_GE(p.size, 0.5f);
    EXPECT_LE(p.size, 1.5f);
    EXPECT_EQ(p.color, (Color{1, 0, 0, 0.5f}));
  }

  ParticleSystem& cone = Make([](ParticleSystem& p) {
    p.shape.type = ParticleShapeType::Cone;
    // Zero angle and radius reduce the cone to a single ray, so each particle must leave exactly
    // along forward.
    p.shape.angle = 0;
    p.shape.radius = 0;
    p.main.startSpeed = 4;
    p.main.gravityModifier = 1;
    p.main.startLifetime = 5;
    p.main.simulationSpace = ParticleSimulationSpace::World;
    p.emission.bursts = {{.time = 0, .count = 3}};
  });
  cone.transform().SetRotation(Euler(0, 90, 0));  // forward is now world +x
  cone.Stop(true);
  cone.Play();
  // The step that emits a particle does not yet pull on it, so the velocity is still the start
  // velocity and the next second adds exactly one second of gravity.
  Step(1, kFrame);
  for (const Particle& p : cone.particles()) EXPECT_NEAR(Distance(p.velocity, {4, 0, 0}), 0.0f, 1e-4f);
  tw.StepSeconds(1.0, kFrame);
  for (const Particle& p : cone.particles()) {
    EXPECT_NEAR(p.velocity.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f) << "one second of full gravity";
  }
}

TEST_F(ParticleSystemTest, SimulatesOnGameTimeUnlessToldOtherwise) {
  for (bool unscaled : {false, true}) {
    ParticleSystem& ps = Make([&](ParticleSystem& p) {
      p.main.useUnscaledTime = unscaled;
      p.emission.bursts = {{.time = 0, .count = 1}};
    });
    // At time scale 0 the game-time system never advances and is still waiting to emit after 2 s.
    // The unscaled one has emitted, aged its particle past 1 s and finished.
    Time::SetTimeScale(0);
    tw.StepSeconds(2.0, kFrame);
    EXPECT_EQ(ps.IsAlive(), !unscaled) << "unscaled " << unscaled;
    Time::SetTimeScale(1);
    Object::DestroyImmediate(&ps.gameObject());
  }
}

}  // namespace
}  // namespace engine
