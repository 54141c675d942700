/*
 * Drives a particle effect library through a stepped test world, checking where effects appear and
 * how finished ones are parked for reuse. The fixture builds inactive one-burst templates, hands
 * them to a library as definitions and steps the world once, because the pools exist only after
 * the library has started. Tests then spawn by id, step past the effect's life and read the
 * running and pooled counts. Start-up and lookup failures are checked by their message text.
 */
#include "game/effects/easy_effects.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/test_world.h"

namespace frostpick {

using engine::LogLevel;
using engine::Vector3;

namespace {

class EasyEffectsTest : public engine::testing::WorldTest {
 protected:
  // Set in SetUp. The component belongs to its game object in the test world, so nothing here
  // deletes it.
  EasyEffects* effects = nullptr;

  // A one-burst effect whose particle lives 0.2 s; the template object stays inactive.
  engine::Prefab Template(const char* name, bool looping = false, bool withSystem = true) {
    engine::GameObject& t = Create(name);
    t.SetActive(false);
    // Without a system the prefab is still valid, which lets a test reach the library's own
    // start-up error.
    if (withSystem) {
      auto* ps = t.AddComponent<engine::ParticleSystem>();
      ps->main.looping = looping;
      ps->main.duration = 0.1f;
      ps->main.startLifetime = 0.2f;
      // With play-on-awake off, a playing copy shows that Spawn started it.
      ps->main.playOnAwake = false;
      // No steady emission, so the burst is the sole source of particles and the effect is over
      // well within the 0.5 s the tests wait.
      ps->emission.rateOverTime = 0;
      ps->emission.bursts = {engine::ParticleBurst{0, 1, 1, 0.01f}};
    }
    return engine::Prefab(name, t);
  }
  // The definitions are set after the component is added but before the next Step, in which
  // start-up reads them. The name is the one FindInstance looks up.
  EasyEffects& Library(std::vector<EasyEffects::ParticleSystemDefinition> definitions,
                       const char* name = "GameEasyEffects") {
    auto* e = Create(name).AddComponent<EasyEffects>();
    e->definitions = std::move(definitions);
    return *e;
  }
  void SetUp() override {
    effects = &Library({{Template("SparkTemplate"), "spark"}});
    // Runs the library's start-up; a Spawn before this step throws for want of a pool.
    Step();
  }
};

TEST_F(EasyEffectsTest, SpawnPlaysACopyUnderTheLibraryAndParksItWhenItDies) {
  engine::ParticleSystem& a = effects->Spawn("spark", Vector3(1, 2, 3));
  engine::ParticleSystem& b = effects->Spawn("spark", Vector3(4, 5, 6), engine::Euler(0, 90, 0));
  EXPECT_NE(&a, &b);  // two alive at once: two objects
  EXPECT_TRUE(a.isPlaying());
  EXPECT_EQ(a.transform().parent(), &effects->transform());
  EXPECT_EQ(a.transform().position(), Vector3(1, 2, 3));
  EXPECT_NEAR(b.transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(effects->RunningCount(), 2);

  // Longer than the 0.1 s duration plus the 0.2 s particle life, so both copies have died and been
  // parked.
  tw.StepSeconds(0.5);
  EXPECT_EQ(effects->RunningCount(), 0);
  EXPECT_EQ(effects->PooledCount("spark"), 2);
  EXPECT_FALSE(a.gameObject().activeSelf());

  engine::ParticleSystem& again = effects->Spawn("spark", Vector3(7, 0, 0));
  EXPECT_EQ(&again, &b);  // the one parked last, now at the new place
  EXPECT_EQ(again.transform().position(), Vector3(7, 0, 0));
  EXPECT_TRUE(again.gameObject().activeSelf());
  EXPECT_EQ(effects->PooledCount("spark"), 1);
}

TEST_F(EasyEffectsTest, DegenerateShapesSpawnAtTheCentre) {
  EXPECT_EQ(effects->SpawnOnSphere("spark", Vector3(1, 1, 1), 0).transform().position(), Vector3(1, 1, 1));
  EXPECT_EQ(effects->SpawnInSphere("spark", Vector3(2, 0, 0), 0).transform().position(), Vector3(2, 0, 0));
  EXPECT_EQ(effects->SpawnInBox("spark", engine::Bounds{Vector3(0, 3, 0), Vector3(0)}).transform().position(),
            Vector3(0, 3, 0));
  // No time passes between these spawns, so the copies stay alive together and none is reused. The
  // small margins absorb float rounding.
  for (int i = 0; i < 20; ++i) {
    const Vector3 p = effects->SpawnInSphere("spark", Vector3(0), 0.5f).transform().position();
    EXPECT_LE(glm::length(p), 0.5f + 1e-5f);
    const Vector3 q = effects->SpawnOnSphere("spark", Vector3(0), 2).transform().position();
    EXPECT_NEAR(glm::length(q), 2, 1e-4);
  }
}

// Spread through the ball, not on its surface and not bunched in the middle: the distance from the
// centre is a uniform fraction of the radius.
TEST_F(EasyEffectsTest, SpawnInSphereSpreadsTheDistanceEvenlyOverTheRadius) {
  // With 400 draws each outer quarter of the radius should receive about 100, give or take 40,
  // over four standard deviations. Points even by volume would fail: about 6 would fall in the
  // inner quarter and 231 in the outer, with a mean of 0.75.
  constexpr int kDraws = 400;
  int inner = 0, outer = 0;
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float r = glm::length(effects->SpawnInSphere("spark", Vector3(1, 1, 1), 2).transform().position() - Vector3(1, 1, 1)) / 2;
    sum += r;
    inner += r < 0.25f;
    outer += r > 0.75f;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.05);  // a uniform fraction's mean; on the surface it is 1
  EXPECT_NEAR(inner, kDraws / 4, kDraws / 10);
  EXPECT_NEAR(outer, kDraws / 4, kDraws / 10);
}

TEST_F(EasyEffectsTest, LookupErrorsNameWhatIsMissing) {
  EXPECT_EQ(&EasyEffects::FindInstance("GameEasyEffects"), effects);
  Create("Plain");
  // Pairs a failing call with its whole expected message, so a changed wording fails too.
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  const Case cases[] = {
      {[] { EasyEffects::FindInstance("Nowhere"); }, "No EasyEffects named Nowhere"},
      {[] { EasyEffects::FindInstance("Plain"); }, "No EasyEffects component on Plain"},
      {[this] { effects->Spawn("smoke", Vector3(0)); }, "No particle system definition smoke"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Reached only when the call did not throw. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Before the library has started there are no pools.
  EasyEffects& early = Library({{Template("Early"), "early"}}, "Early");
  try {
    early.Spawn("early", Vector3(0));
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "No particle system pool named early");
  }
}

TEST_F(EasyEffectsTest, StartUpErrorsAndTheLoopingWarning) {
  log().Clear();
  // A looping definition draws a warning, not an error: start-up goes on and the effect can still
  // be spawned.
  EasyEffects& looping = Library({{Template("LoopT", true), "loop"}, {Template("OkT"), "ok"}}, "Looping");
  Step();
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "Particle system loop is looping, it will never return to EasyEffects pool"));
  effects->Spawn("spark", Vector3(0));
  looping.Spawn("loop", Vector3(0));
  tw.StepSeconds(1);
  EXPECT_EQ(looping.RunningCount(), 1);  // never dies, never comes back

  // The order matters: the bare definition comes first, so its error ends start-up before the
  // valid one after it gets a pool.
  EasyEffects& broken = Library({{Template("NoPs", false, false), "bare"}, {Template("AfterT"), "after"}}, "Broken");
  Step();  // the start step's error is logged by the engine and ends the start-up
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "No particle system in $bare"));
  EXPECT_THROW(broken.Spawn("after", Vector3(0)), std::invalid_argument);

  Library({{Template("D1"), "twice"}, {Template("D2"), "twice"}}, "Duplicates");
  Step();
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Duplicate particle system definition twice"));
}

TEST_F(EasyEffectsTest, SteadySpawningReusesParkedObjects) {
  effects->Spawn("spark", Vector3(0));
  tw.StepSeconds(0.5);
  // Taken once the first copy is parked, so the count already includes it. Each round waits until
  // its copy is parked again, and one object serves all five spawns.
  const auto before = engine::GameObject::Find("GameEasyEffects")->transform().childCount();
  for (int round = 0; round < 5; ++round) {
    effects->Spawn("spark", Vector3(static_cast<float>(round)));
    tw.StepSeconds(0.5);
  }
  EXPECT_EQ(engine::GameObject::Find("GameEasyEffects")->transform().childCount(), before);
  EXPECT_EQ(effects->PooledCount("spark"), 1);
}

}  // namespace

}  // namespace frostpick
