/*
 * Drives the transitions frame by frame and checks what they do to an object's scale, alpha and
 * position, and how a response to game state changes starts and stops lists of them.
 * StartAnimation arms a transition and may put the object at its initial value at once. The launch
 * happens in a later frame step, once the delay has passed, and the tween then advances with the
 * following steps. Delays are measured with a subclass that counts instead of tweening, while the
 * real transitions are compared with the value their ease gives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_panel.h"
#include "game/core/regex.h"
#include "game/gamestate/game_state_change_watcher.h"
#include "game/gamestate/responses/transition_response.h"
#include "game/gamestate/transitions/fade_transition.h"
#include "game/gamestate/transitions/move_transition.h"
#include "game/gamestate/transitions/transition.h"
#include "tests/game/gamestate/gamestate_fixture.h"

namespace {

using engine::Vector3;
using frostpick::GameStateManagement::GameStateChangeWatcher;
using frostpick::GameStateManagement::Responses::TransitionResponse;
using frostpick::GameStateManagement::Transitions::FadeTransition;
using frostpick::GameStateManagement::Transitions::MoveByTransition;
using frostpick::GameStateManagement::Transitions::MoveTransition;
using frostpick::GameStateManagement::Transitions::NGUIFadeTransition;
using frostpick::GameStateManagement::Transitions::ScaleTransition;
using frostpick::GameStateManagement::Transitions::Transition;
using gamestate_testing::GameStateTest;
using GS = gamestate_testing::GameState;

// Counts its launches and the steps it took to get there.
class CountingTransition : public Transition {
 public:
  int launches = 0;
  int steps = 0;
  // Stays -1 until the first launch, which lets the table below use the same value for cases that
  // do not launch.
  int launchedAtStep = -1;
  void Update() override {
    // Counted before the base update, because the launch comes from inside it: a launch in the
    // first step then records 1, not 0.
    ++steps;
    Transition::Update();
  }

 protected:
  // Starts no tween and records the launch, so the delay can be tested without any object being
  // animated.
  void Animate() override {
    ++launches;
    launchedAtStep = steps;
  }
};

class TransitionTest : public engine::testing::WorldTest {};

TEST_F(TransitionTest, TheDelayIsCountedInGameTimeByThePerFrameSteps) {
  struct Case {
    const char* name;
    float delay;
    float timeScale;
    int launchedAtStep;  // -1: never
  };
  // For the 0.25 s delay the elapsed time after each step is 0.1, 0.2 and 0.3 s, so the third step
  // is the first to pass it.
  const Case cases[] = {
      {"no delay: the first step with game time", 0, 1, 1},
      {"0.25 s in 0.1 s frames: the third step", 0.25f, 1, 3},
      {"a negative delay never launches", -0.1f, 1, -1},
      {"time scale 0 holds it", 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* t = Create(c.name).AddComponent<CountingTransition>();
    t->delay = c.delay;
    Step();  // started
    // The step that started the component has already been counted, so the count restarts here and
    // the table's numbers begin at the first step after StartAnimation.
    t->steps = 0;
    engine::Time::SetTimeScale(c.timeScale);
    t->StartAnimation();
    EXPECT_TRUE(t->Playing());
    // Eight steps make 0.8 s, well past the longest delay, so a case that has not launched by now
    // is being held back and is not merely late.
    Step(8, 0.1);
    // The time scale is global, so it is put back before the next case creates and steps its own
    // transition.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(t->launchedAtStep, c.launchedAtStep);
    // Exactly one launch is expected even though more steps follow it; a transition that stays
    // armed after launching would count one per step.
    EXPECT_EQ(t->launches, c.launchedAtStep < 0 ? 0 : 1);
    EXPECT_TRUE(t->Playing());  // launched or armed, until stopped
  }
}

TEST_F(TransitionTest, StopDuringTheDelayLaunchesNothingAndDuringTheTweenFreezesIt) {
  auto* counting = Create("c").AddComponent<CountingTransition>();
  counting->delay = 0.25f;
  Step();
  counting->StartAnimation();
  Step(1, 0.1);
  counting->StopAnimation();
  EXPECT_FALSE(counting->Playing());
  // With the 0.1 s before the stop this makes 0.6 s, more than the 0.25 s delay, so a delay that
  // was still running would have launched.
  Step(5, 0.1);
  EXPECT_EQ(counting->launches, 0);

  auto* scale = Create("s").AddComponent<ScaleTransition>();
  Step();
  scale->StartAnimation();
  Step(1, 0.1);  // launches (the tween advances in the same frame)
  Step(1, 0.1);
  // The tween has run 0.2 s of its default 0.4 s here, so the scale lies strictly between the two
  // ends and a jump to either end would show.
  const float reached = scale->transform().localScale().x;
  EXPECT_GT(reached, 0.0f);
  EXPECT_LT(reached, 1.0f);
  scale->StopAnimation();
  Step(5, 0.1);
  EXPECT_FLOAT_EQ(scale->transform().localScale().x, reached);
  // The stopped tween is gone from the engine, not just paused there.
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(TransitionTest, ScaleTransitionDefaultsGrowFromZeroToOneInPointFourSecondsOutCubic) {
  auto* scale = Create("s").AddComponent<ScaleTransition>();
  EXPECT_FLOAT_EQ(scale->duration, 0.4f);
  EXPECT_FLOAT_EQ(scale->delay, 0.0f);
  EXPECT_EQ(scale->ease, engine::Ease::OutCubic);
  EXPECT_TRUE(scale->setInitial);
  EXPECT_FLOAT_EQ(scale->initialScale, 0.0f);
  EXPECT_FLOAT_EQ(scale->targetScale, 1.0f);
  EXPECT_FALSE(scale->prepareOnStart);
  Step();
  scale->StartAnimation();
  // The initial scale is applied by StartAnimation itself, before any step, so the object is not
  // seen at full size while it waits for the launch.
  EXPECT_EQ(scale->transform().localScale(), Vector3(0, 0, 0));
  // The first 0.1 s step launches the tween; it advances 0.1 s in that same frame.
  Step(1, 0.1);
  // 0.1 s of 0.4 s is a quarter of the way, and out-cubic gives 1 - 0.75^3 = 0.578125 there.
  EXPECT_FLOAT_EQ(scale->transform().localScale().x, engine::EvaluateEase(engine::Ease::OutCubic, 0.25f));
  Step(1, 0.1);
  const Vector3 half = scale->transform().localScale();
  EXPECT_FLOAT_EQ(half.x, 0.875f);  // out-cubic at one half: 1 - 0.5^3
  EXPECT_FLOAT_EQ(half.y, half.x);
  EXPECT_FLOAT_EQ(half.z, half.x);
  Step(2, 0.1);
  EXPECT_EQ(scale->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(TransitionTest, EveryLaunchIsTaggedWithANewRandomIdAndEndedOnesAreLetGo) {
  auto* scale = Create("s").AddComponent<ScaleTransition>();
  Step();
  scale->StartAnimation();
  Step(1, 0.1);
  ASSERT_EQ(scale->TweenIds().size(), 1u);
  const std::string first = scale->TweenIds()[0];
  // The pattern is that of a random (version 4) UUID: the third group begins with 4 and the fourth
  // with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
  EXPECT_TRUE(engine::Tweens::IsTweening(first));
  // Restarting while launched: a new tween beside the running one, which goes on.
  scale->StartAnimation();
  Step(1, 0.1);
  // The first tween has run 0.2 s of its 0.4 s, so its id is kept beside the new one.
  ASSERT_EQ(scale->TweenIds().size(), 2u);
  EXPECT_NE(scale->TweenIds()[1], first);
  EXPECT_TRUE(engine::Tweens::IsTweening(first));
  // One second is enough to end both 0.4 s tweens; the next launch then drops their ids and leaves
  // its own.
  Step(10, 0.1);
  scale->StartAnimation();
  Step(1, 0.1);
  EXPECT_EQ(scale->TweenIds().size(), 1u);
}

TEST_F(TransitionTest, FadesPrepareTheirAlphaAndRefuseAnObjectWithoutTheirSurface) {
  engine::GameObject& g = Create("panel");
  auto* group = g.AddComponent<engine::CanvasGroup>();
  auto* fade = g.AddComponent<FadeTransition>();
  fade->initialAlpha = 0.2f;
  fade->targetAlpha = 0.8f;
  Step();
  fade->StartAnimation();
  EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
  Step(5, 0.1);
  EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
  fade->StartAnimation();  // re-prepares
  EXPECT_FLOAT_EQ(group->alpha(), 0.2f);

  auto* bare = Create("bare").AddComponent<FadeTransition>();
  // Caught by hand so that the exact text can be compared; ADD_FAILURE is reached if nothing is
  // thrown.
  try {
    bare->StartAnimation();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "AlphaAnimation works only with Canvas Group");
  }
  EXPECT_THROW(Create("bare2").AddComponent<NGUIFadeTransition>()->PrepareAnimation(), std::runtime_error);

  engine::GameObject& widget = Create("widget");
  auto* panel = widget.AddComponent<engine::UIPanel>();
  auto* ngui = widget.AddComponent<NGUIFadeTransition>();
  // Without setInitial the start leaves the panel's alpha at the 0.5 set below, and the tween runs
  // from there to its default target of 1.
  ngui->setInitial = false;
  panel->SetAlpha(0.5f);
  Step();
  ngui->StartAnimation();
  EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
  Step(5, 0.1);
  EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
}

// The move goes from `from` to `to` along the transition's ease with both of its parameters.
TEST_F(TransitionTest, MoveGoesToItsTargetAlongItsOwnEase) {
  engine::GameObject& g = Create("mover");
  auto* move = g.AddComponent<MoveTransition>();
  move->from = Vector3(0, 1, 0);
  move->to = Vector3(4, -3, 2);
  move->duration = 0.4f;
  move->ease = engine::Ease::OutElastic;
  move->easeParameter1 = 2.5f;
  move->easeParameter2 = 0.15f;
  Step();
  const float along = engine::EvaluateEase(engine::Ease::OutElastic, 0.25f, 2.5f, 0.15f);
  // These three guards prove that the chosen numbers can tell a mistake: the expected value
  // differs by more than 0.05 from the ease with default parameters, with another second parameter
  // and with another first one. Were they close, a transition that dropped a parameter would still
  // pass.
  ASSERT_GT(std::abs(along - engine::EvaluateEase(engine::Ease::OutElastic, 0.25f)), 0.05f) << "a telling pair";
  ASSERT_GT(std::abs(along - engine::EvaluateEase(engine::Ease::OutElastic, 0.25f, 2.5f, 0.7f)), 0.05f);
  ASSERT_GT(std::abs(along - engine::EvaluateEase(engine::Ease::OutElastic, 0.25f, 1.0f, 0.15f)), 0.05f);
  move->StartAnimation();
  EXPECT_EQ(g.transform().position(), Vector3(0, 1, 0));
  Step(1, 0.1);  // launches, and the tween advances 0.1 s of its 0.4 s
  // The offset from start to end is (4, -4, 2), scaled by the eased fraction; an elastic ease may
  // overshoot, so that fraction can exceed 1.
  const Vector3 expected = Vector3(0, 1, 0) + (Vector3(4, -3, 2) - Vector3(0, 1, 0)) * along;
  EXPECT_NEAR(g.transform().position().x, expected.x, 1e-4f);
  EXPECT_NEAR(g.transform().position().y, expected.y, 1e-4f);
  EXPECT_NEAR(g.transform().position().z, expected.z, 1e-4f);
  Step(4, 0.1);
  EXPECT_EQ(g.transform().position(), Vector3(4, -3, 2));
}

TEST_F(TransitionTest, MoveByRecordsItsPositionOnceAtStart) {
  engine::GameObject& g = Create("mover");
  g.transform().SetPosition({1, 2, 3});
  auto* away = g.AddComponent<MoveByTransition>();
  Step();
  EXPECT_EQ(away->initialPosition, Vector3(1, 2, 3));
  // Moved after the position was recorded, so an end point worked out from the current position
  // would be (5, 4, 5) and fail the check below.
  g.transform().SetPosition({5, 5, 5});
  away->StartAnimation();
  Step(6, 0.1);
  EXPECT_EQ(g.transform().position(), Vector3(1, 1, 3));  // from where it stood at start, by (0, -1, 0)

  // Reversed, the move begins at the recorded position plus the offset, (1, 1, 3), and ends at (1,
  // 2, 3), so y is still below 2 after the first frame.
  away->from = true;
  away->StartAnimation();
  Step(1, 0.1);  // jumps out by the offset and slides back
  EXPECT_LT(g.transform().position().y, 2.0f);
  Step(5, 0.1);
  EXPECT_EQ(g.transform().position(), Vector3(1, 2, 3));
}

class TransitionResponseTest : public GameStateTest {};

TEST_F(TransitionResponseTest, EnterStopsTheOutAnimationsFirstAndBothListedStatesPlayOnlyTheOuts) {
  Start(GS::MAIN_MENU, {{GS::MAIN_MENU, 0.5f}});
  engine::GameObject& g = Create("Panel");
  // Kept inactive while the components are added and filled in, so that they see their states and
  // lists when the object is switched on.
  g.SetActive(false);
  g.AddComponent<GameStateChangeWatcher>()->states = {GS::MAIN_MENU, GS::SHOP};
  // Playing stays true after the launch until a stop, so these two show whether the response last
  // started or stopped each list.
  auto* in = Create("In").AddComponent<CountingTransition>();
  auto* out = Create("Out").AddComponent<CountingTransition>();
  auto* response = g.AddComponent<TransitionResponse>();
  // The second entry is an empty reference, which the response has to skip.
  response->inAnimations = {engine::Ref<Transition>(in), engine::Ref<Transition>()};
  response->outAnimations = {engine::Ref<Transition>(out)};
  g.SetActive(true);  // entered at set-up
  EXPECT_TRUE(in->Playing());
  EXPECT_FALSE(out->Playing());

  manager->SwitchToState(GS::SHOP);  // both listed: exit-start only
  Step();
  EXPECT_FALSE(in->Playing());
  EXPECT_TRUE(out->Playing());
  // Long enough for the switch to finish. Arriving in SHOP does not start the ins, although SHOP
  // is a listed state too.
  Step(40);
  EXPECT_EQ(manager->CurrentState()._(), GS::SHOP);
  EXPECT_FALSE(in->Playing());
  EXPECT_TRUE(out->Playing());

  // Leave (the outs start again) and come back: entering stops the outs before the ins start.
  manager->SwitchToState(GS::GAME__PLAYING);
  Step(2);
  manager->SwitchToState(GS::MAIN_MENU);
  Step(2);
  EXPECT_FALSE(out->Playing());
  EXPECT_TRUE(in->Playing());
}

}  // namespace
