/*
 * Checks how a state watcher turns the manager's announcements (exit start, exit, enter) into
 * calls on the responses of its object, and what those responses do to objects, behaviours,
 * particle systems and scenes. A test starts a manager in some state, builds an object while it is
 * inactive, wakes it, requests a switch and steps frames, since a request takes effect in the
 * manager's per-frame step. Probe responses write into one shared list, so the order of calls
 * across several watchers can be compared as one sequence. The wake and the first frame are
 * separate moments here: a watcher enters at the first, responses start at the second.
 */
#include "game/gamestate/game_state_change_watcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "game/gamestate/responses/activate_component_response.h"
#include "game/gamestate/responses/activate_response.h"
#include "game/gamestate/responses/load_scene_response.h"
#include "game/gamestate/responses/play_particle_system_response.h"
#include "tests/game/gamestate/gamestate_fixture.h"

namespace {

using frostpick::GameStateManagement::GameStateChangeWatcher;
using frostpick::GameStateManagement::Responses::ActivateComponentResponse;
using frostpick::GameStateManagement::Responses::ActivateResponse;
using frostpick::GameStateManagement::Responses::GameStateResponse;
using frostpick::GameStateManagement::Responses::LoadSceneResponse;
using frostpick::GameStateManagement::Responses::PlayParticleSystemResponse;
using gamestate_testing::GameState;
using gamestate_testing::GameStateTest;
using GS = GameState;
using Lines = std::vector<std::string>;

// Shared by the probes of a test, whatever object they sit on, which is what makes the order
// between watchers visible. The list is a function static and outlives a test, so the fixture has
// to empty it.
Lines& Calls() {
  static Lines calls;
  return calls;
}

// Writes "<moment> <object>" for every call it gets.
class ProbeResponse : public GameStateResponse {
 public:
  // The call is written down before the throw, so a failing entry still shows as "enter <object>"
  // in the list.
  bool throwOnEnter = false;
  void Start() override { Calls().push_back("start " + gameObject().name()); }
  void OnGameStateEnter() override {
    Calls().push_back("enter " + gameObject().name());
    if (throwOnEnter) throw std::runtime_error("no entry");
  }
  void OnGameStateExitStart() override { Calls().push_back("exitStart " + gameObject().name()); }
  void OnGameStateExit() override { Calls().push_back("exit " + gameObject().name()); }
};

// Runs `each` in its per-frame step, so a test can act inside a frame.
class Caller : public engine::MonoBehaviour {
 public:
  // An empty function is skipped, so a test can set this to nullptr to stop acting in later
  // frames.
  std::function<void()> each;
  void Update() override {
    if (each) each();
  }
};

class WatcherTest : public GameStateTest {
 protected:
  // The base set-up comes first because it clears the forced initial state and creates the
  // mediator.
  void SetUp() override {
    GameStateTest::SetUp();
    Calls().clear();
  }
  // An object with a watcher on `states` and the responses R..., built inactive and then woken.
  template <class... R>
  engine::GameObject& Watched(const std::string& name, std::vector<GS> states, engine::Transform* parent = nullptr) {
    engine::GameObject& g = Create(name, parent);
    // Inactive while it is built: the watcher reads its states when it wakes, and adding it to an
    // active object would wake it with an empty list. The responses must be there by then too, as
    // an entry at set-up calls them at once.
    g.SetActive(false);
    g.AddComponent<GameStateChangeWatcher>()->states = std::move(states);
    (g.AddComponent<R>(), ...);
    g.SetActive(true);
    return g;
  }
  // For a left state without a time-out record the whole switch runs in the first of the three
  // frames; the others give objects woken or scenes opened by it time to settle. A state with a
  // hide time-out may need more.
  void SwitchAndSettle(GS to) {
    manager->SwitchToState(to);
    Step(3);
  }
};

TEST_F(WatcherTest, AWatcherCreatedInItsStateEntersAtItsSetUpBeforeTheResponsesStart) {
  Start(GS::MAIN_MENU);
  engine::GameObject& on = Watched<ProbeResponse, ActivateResponse>("Menu", {GS::MAIN_MENU});
  engine::GameObject& off = Watched<ProbeResponse, ActivateResponse>("Hud", {GS::GAME__PLAYING});
  // No frame has run yet, so the entry came from waking the object. Hud lists another state and
  // gets no call, not even an exit.
  EXPECT_EQ(Calls(), (Lines{"enter Menu"}));
  Step();
  EXPECT_EQ(Calls(), (Lines{"enter Menu", "start Menu", "start Hud"}));
  EXPECT_TRUE(on.activeSelf());
  EXPECT_TRUE(on.GetComponent<GameStateChangeWatcher>()->IsActive());
  EXPECT_FALSE(off.activeSelf());  // hidden by its ActivateResponse at start

  Calls().clear();
  // Hud is inactive by now, yet its watcher still hears the switch and its response brings the
  // object back.
  SwitchAndSettle(GS::GAME__PLAYING);
  // Exits and enters in the order the watchers subscribed.
  EXPECT_EQ(Calls(), (Lines{"exitStart Menu", "exit Menu", "enter Hud"}));
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
}

// The flag governs the start step alone. Off from the beginning, the panel is still shown after a
// frame; entering SHOP changes nothing visible, and the first exit hides it as it would with the
// flag set.
TEST_F(WatcherTest, ActivateResponseWithoutDeactivateOnStartStaysVisibleUntilItHasEnteredAndLeft) {
  Start(GS::MAIN_MENU);
  engine::GameObject& g = Create("Panel");
  g.SetActive(false);
  g.AddComponent<GameStateChangeWatcher>()->states = {GS::SHOP};
  g.AddComponent<ActivateResponse>()->deactivateOnStart = false;
  g.SetActive(true);
  Step();
  EXPECT_TRUE(g.activeSelf());
  SwitchAndSettle(GS::SHOP);
  EXPECT_TRUE(g.activeSelf());
  SwitchAndSettle(GS::MAIN_MENU);
  EXPECT_FALSE(g.activeSelf());
  SwitchAndSettle(GS::SHOP);  // a deactivated object keeps its watcher subscribed
  EXPECT_TRUE(g.activeSelf());
}

// When leaving starts, the exit-start responses run although the next state is listed too. The
// exit and the entry are then left out, because the watcher is active before and after the change;
// a response that acts on exit start therefore also acts on a switch like this one.
TEST_F(WatcherTest, SwitchingBetweenTwoListedStatesRunsOnlyTheExitStartResponses) {
  Start(GS::GAME__PLAYING);
  engine::GameObject& g = Watched<ProbeResponse>("Game", {GS::GAME__PLAYING, GS::GAME__END__SUCCESS});
  Step();
  Calls().clear();
  SwitchAndSettle(GS::GAME__END__SUCCESS);
  EXPECT_EQ(Calls(), (Lines{"exitStart Game"}));
  EXPECT_TRUE(g.GetComponent<GameStateChangeWatcher>()->IsActive());
}

// The copy replaces a child's list as a whole: Plain goes from {SHOP} to {MAIN_MENU,
// LEVEL_SELECT}, with SHOP gone. Own sits below Plain, so it shows that nonOverridable shields a
// watcher at any depth the copy reaches. No frame is stepped, so the copy has to happen while the
// parent wakes.
TEST_F(WatcherTest, CopyToChildrenGivesTheListToActiveDescendantsButNotToNonOverridableOnes) {
  Start(GS::ENTRY);
  engine::GameObject& parent = Create("Parent");
  // The children are made under an inactive parent, so their watchers don't wake before the lists
  // and flags are filled in.
  parent.SetActive(false);
  engine::GameObject& plain = Create("Plain", &parent.transform());
  auto* plainWatcher = plain.AddComponent<GameStateChangeWatcher>();
  plainWatcher->states = {GS::SHOP};
  engine::GameObject& own = Create("Own", &plain.transform());
  auto* ownWatcher = own.AddComponent<GameStateChangeWatcher>();
  ownWatcher->states = {GS::SHOP};
  ownWatcher->nonOverridable = true;
  auto* top = parent.AddComponent<GameStateChangeWatcher>();
  top->states = {GS::MAIN_MENU, GS::LEVEL_SELECT};
  top->copyToChildren = true;
  parent.SetActive(true);
  EXPECT_EQ(plainWatcher->states, (std::vector<GS>{GS::MAIN_MENU, GS::LEVEL_SELECT}));
  EXPECT_EQ(ownWatcher->states, (std::vector<GS>{GS::SHOP}));
}

TEST_F(WatcherTest, DestroyingAWatcherRemovesExactlyItsOwnHandlers) {
  Start(GS::MAIN_MENU);
  // Not zero: Start has already added the journal's own handlers, so the test compares
  // differences.
  const size_t before = manager->onEnter.Count();
  engine::GameObject& gone = Watched<ProbeResponse>("Gone", {GS::SHOP});
  Watched<ProbeResponse>("Kept", {GS::SHOP});
  // One handler per watcher on each of the three events. A watcher missing from one of them would
  // miss that part of a switch.
  EXPECT_EQ(manager->onEnter.Count(), before + 2);
  EXPECT_EQ(manager->onExitStart.Count(), before + 2);
  EXPECT_EQ(manager->onExit.Count(), before + 2);
  // Destroys the component and not its object. The probe on Gone lives on, and its silence in the
  // last check shows that nothing calls it without the watcher.
  engine::Object::Destroy(gone.GetComponent<GameStateChangeWatcher>());
  Step();
  EXPECT_EQ(manager->onEnter.Count(), before + 1);
  EXPECT_EQ(manager->onExitStart.Count(), before + 1);
  EXPECT_EQ(manager->onExit.Count(), before + 1);
  Calls().clear();
  SwitchAndSettle(GS::SHOP);
  EXPECT_EQ(Calls(), (Lines{"enter Kept"}));
}

// Bad subscribes before After, so its exception cuts the entry announcement short and After is not
// told of SHOP. The manager still counts SHOP as current, and the next switch must bring both
// watchers back in line.
TEST_F(WatcherTest, AFailingResponseIsReportedWithTheWatchersObjectAndTheSwitch) {
  Start(GS::MAIN_MENU);
  engine::GameObject& bad = Watched<ProbeResponse>("Bad", {GS::SHOP});
  Watched<ProbeResponse>("After", {GS::SHOP});
  Step();
  // Set after the first frame, and the list is cleared with it, so the start calls don't mix with
  // those of the failing switch.
  bad.GetComponent<ProbeResponse>()->throwOnEnter = true;
  Calls().clear();
  SwitchAndSettle(GS::SHOP);
  // The message is matched in two pieces, so what stands between the watcher's object and the
  // exception's text is left open.
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Error, "Game state switch from MAIN_MENU to SHOP failed: "
                                                               "state watcher on 'Bad': "));
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Error, "no entry; the rest of the switch is dropped"));
  EXPECT_EQ(Calls(), (Lines{"enter Bad"}));  // the announcement stopped there
  // Bad counts as active although its response threw, so it gets its exit calls in the next
  // switch.
  EXPECT_TRUE(bad.GetComponent<GameStateChangeWatcher>()->IsActive());

  bad.GetComponent<ProbeResponse>()->throwOnEnter = false;
  Calls().clear();
  // After's late entry takes the place of its exit-start call: it comes after "exitStart Bad" and
  // before "exit Bad", thus within the exit-start announcement. From there it is active and gets
  // its exit like Bad, which keeps entries and exits paired.
  SwitchAndSettle(GS::MAIN_MENU);
  // The watcher the failed announcement never reached catches up at the next one (the exit of SHOP).
  EXPECT_EQ(Calls(), (Lines{"exitStart Bad", "enter After", "exit Bad", "exit After"}));
  EXPECT_EQ(manager->CurrentState()._(), GS::MAIN_MENU);
}

// Start isn't called, so there is no manager to find. The error is logged while the object wakes,
// before a frame is stepped. The watcher then counts as off, and the response hides the object in
// its start step as for a state that isn't current.
TEST_F(WatcherTest, AWatcherWithoutAManagerSaysSoAndStaysOff) {
  engine::GameObject& g = Watched<ActivateResponse>("Lonely", {GS::ENTRY});
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Error,
                                      "GameStateChangeWatcher on 'Lonely' found no GameStateManager"));
  Step();
  EXPECT_FALSE(g.activeSelf());
}

// The behaviour lives on another object than the watcher, and the response toggles its enabled
// flag. The second reference is empty and must be passed over without stopping the work on the
// first.
TEST_F(WatcherTest, ActivateComponentResponseSwitchesTheListedBehavioursAndSkipsMissingOnes) {
  Start(GS::MAIN_MENU);
  engine::GameObject& target = Create("Target");
  auto* a = target.AddComponent<ProbeResponse>();
  engine::GameObject& g = Create("Switcher");
  g.SetActive(false);
  g.AddComponent<GameStateChangeWatcher>()->states = {GS::SHOP};
  auto* response = g.AddComponent<ActivateComponentResponse>();
  response->components = {engine::Ref<engine::Behaviour>(a), engine::Ref<engine::Behaviour>()};
  g.SetActive(true);
  Step();
  EXPECT_FALSE(a->enabled());
  SwitchAndSettle(GS::SHOP);
  EXPECT_TRUE(a->enabled());
  SwitchAndSettle(GS::MAIN_MENU);
  EXPECT_FALSE(a->enabled());
}

// Without deactivateOnStart the listed behaviours keep their scene state until the watcher first leaves.
TEST_F(WatcherTest, ActivateComponentResponseWithoutDeactivateOnStartLeavesThemOn) {
  Start(GS::MAIN_MENU);
  auto* a = Create("Target").AddComponent<ProbeResponse>();
  engine::GameObject& g = Create("Switcher");
  g.SetActive(false);
  g.AddComponent<GameStateChangeWatcher>()->states = {GS::SHOP};
  auto* response = g.AddComponent<ActivateComponentResponse>();
  response->deactivateOnStart = false;
  response->components = {engine::Ref<engine::Behaviour>(a)};
  g.SetActive(true);
  Step();
  EXPECT_TRUE(a->enabled());
  // The watcher has to enter SHOP first, because the switch-off under test belongs to leaving a
  // state it was in.
  SwitchAndSettle(GS::SHOP);
  SwitchAndSettle(GS::MAIN_MENU);
  EXPECT_FALSE(a->enabled());
}

// Stopping with `clear` removes the particles already out; without it they live on, not renewed.
TEST_F(WatcherTest, ParticleClearDecidesWhetherEmittedParticlesStay) {
  Start(GS::MAIN_MENU);
  engine::GameObject& cleared = Watched<engine::ParticleSystem, PlayParticleSystemResponse>("Cleared", {GS::MAIN_MENU});
  engine::GameObject& kept = Create("Kept");
  kept.SetActive(false);
  kept.AddComponent<GameStateChangeWatcher>()->states = {GS::MAIN_MENU};
  kept.AddComponent<engine::ParticleSystem>();
  kept.AddComponent<PlayParticleSystemResponse>()->clear = false;
  kept.SetActive(true);
  // Done before the first frame, so the systems emit nothing by themselves and the five particles
  // from Emit are the whole count.
  for (engine::GameObject* g : {&cleared, &kept}) g->GetComponent<engine::ParticleSystem>()->emission.rateOverTime = 0;
  Step();
  for (engine::GameObject* g : {&cleared, &kept}) {
    auto* particles = g->GetComponent<engine::ParticleSystem>();
    particles->Emit(5);
    ASSERT_EQ(particles->particleCount(), 5) << g->name();
  }
  // MAIN_MENU has no hide time-out here, so the stop and the clearing are both done in the one
  // frame that follows. Few frames matter: particles left alone would end with their lifetime.
  manager->SwitchToState(GS::SHOP);
  Step();
  auto* c = cleared.GetComponent<engine::ParticleSystem>();
  auto* k = kept.GetComponent<engine::ParticleSystem>();
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FALSE(k->isPlaying());
  EXPECT_EQ(c->particleCount(), 0);
  EXPECT_EQ(k->particleCount(), 5);
  // Stopped but still alive, since five particles are out. Code that waits for an effect to finish
  // must look at this and not at isPlaying.
  EXPECT_TRUE(k->IsAlive());
}

// The 0.1 s time-out opens a gap between the start of the exit and its end. Without it both would
// fall into one frame and the two settings couldn't be told apart.
TEST_F(WatcherTest, ParticlesStopWhenLeavingStartsOrOnlyOnceLeft) {
  Start(GS::MAIN_MENU, {{GS::MAIN_MENU, 0.1f}});
  engine::GameObject& early = Watched<engine::ParticleSystem, PlayParticleSystemResponse>("Early", {GS::MAIN_MENU});
  engine::GameObject& late = Create("Late");
  late.SetActive(false);
  late.AddComponent<GameStateChangeWatcher>()->states = {GS::MAIN_MENU};
  late.AddComponent<engine::ParticleSystem>();
  late.AddComponent<PlayParticleSystemResponse>()->stopOnExitComplete = true;
  late.SetActive(true);
  auto* earlyParticles = early.GetComponent<engine::ParticleSystem>();
  auto* lateParticles = late.GetComponent<engine::ParticleSystem>();
  Step();
  EXPECT_TRUE(earlyParticles->isPlaying());
  EXPECT_TRUE(lateParticles->isPlaying());
  manager->SwitchToState(GS::SHOP);
  Step();  // leaving has started; the 0.1 s time-out runs
  EXPECT_FALSE(earlyParticles->isPlaying());
  EXPECT_FALSE(earlyParticles->IsAlive());  // cleared
  EXPECT_TRUE(lateParticles->isPlaying());
  // Ten frames are enough for the time-out to pass and the exit to be announced, which is the
  // moment Late waits for.
  Step(10);
  EXPECT_FALSE(lateParticles->isPlaying());
}

// Registers a scene built in code and counts its builds. The count tells a second load from a
// scene that simply stayed open, which the number of open scenes alone can't show.
class LoadSceneResponseTest : public WatcherTest {
 protected:
  int builds = 0;
  void SetUp() override {
    WatcherTest::SetUp();
    world().scenes().RegisterScene("Extra", [this](engine::Scene& s) {
      ++builds;
      s.CreateRoot("ExtraRoot");
    });
  }
  // Counts by name and doesn't stop at the first match, so a scene opened twice shows as 2.
  int OpenCount(const std::string& name) {
    int n = 0;
    world().scenes().ForEachLoadedScene([&](engine::Scene& s) { n += s.name() == name; });
    return n;
  }
};

TEST_F(LoadSceneResponseTest, LoadsOnceAtTheEndOfTheFrameAndUnloadsOnlyWhatIsOpen) {
  Start(GS::MAIN_MENU);
  engine::GameObject& g = Create("Loader");
  g.SetActive(false);
  g.AddComponent<GameStateChangeWatcher>()->states = {GS::MAIN_MENU};
  auto* response = g.AddComponent<LoadSceneResponse>();
  response->sceneName = "Extra";
  response->setSceneAsActive = true;
  g.SetActive(true);  // enters at set-up (outside a frame the scene opens at once)
  Step();  // the start step finds it open
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(OpenCount("Extra"), 1);
  Step();
  EXPECT_EQ(world().scenes().activeScene().name(), "Extra");
  // The scene is open, so the call asks for nothing: builds stays at 1 after the next frame.
  response->LoadSceneIfUnloaded();
  Step();
  EXPECT_EQ(builds, 1);

  // Leaving MAIN_MENU unloads the scene through the watcher. From here on the test calls the
  // response directly.
  SwitchAndSettle(GS::SHOP);
  EXPECT_EQ(OpenCount("Extra"), 0);
  response->UnloadSceneIfLoaded();  // nothing open: nothing asked, no warning
  Step();
  EXPECT_FALSE(log().ContainsSubstring(engine::LogLevel::Warning, "couldn't be unloaded"));

  // Enter and leave within one frame: the load and the unload are both carried out, in order.
  // Inside a frame loads wait for its end: two enters in one frame still load once, and an enter and
  // an exit in one frame are both carried out, in order.
  auto* caller = Create("Caller").AddComponent<Caller>();
  // The second call comes while the first load is still waiting for the frame's end, so checking
  // the open scenes isn't enough to avoid a double load. The result is one more build, from 1 to
  // 2.
  caller->each = [&] {
    response->OnGameStateEnter();
    response->OnGameStateEnter();
  };
  Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(OpenCount("Extra"), 1);
  // Starts with the scene open: unload it, load it again, unload that one. The third build proves
  // the load in the middle was carried out and not cancelled against the exit after it.
  caller->each = [&] {
    response->OnGameStateExit();
    response->OnGameStateEnter();
    response->OnGameStateExit();
  };
  Step();
  // Otherwise the three calls would be repeated in each later frame.
  caller->each = nullptr;
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(OpenCount("Extra"), 0);
}

TEST_F(LoadSceneResponseTest, AWatcherOffAtStartUnloadsTheSceneIfOpen) {
  Start(GS::MAIN_MENU);
  // Opened by the test and not by the response, as when a scene is already open before the loader
  // wakes. Outside a frame it opens at once, which the next check relies on.
  world().scenes().LoadScene("Extra", engine::LoadSceneMode::Additive);
  EXPECT_EQ(OpenCount("Extra"), 1);
  engine::GameObject& g = Create("Loader");
  g.SetActive(false);
  g.AddComponent<GameStateChangeWatcher>()->states = {GS::SHOP};
  g.AddComponent<LoadSceneResponse>()->sceneName = "Extra";
  g.SetActive(true);
  // The watcher isn't in SHOP, so the response's start step unloads the scene, in the way
  // ActivateResponse hides its object.
  Step();
  EXPECT_EQ(OpenCount("Extra"), 0);
}

}  // namespace
