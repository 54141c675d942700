// Contents: the test controller (two layers, a clip event) and AnimatorTest · clip events and playback
// time · layer weights · parameters choosing states, blended poses · misuse and broken controller files
// · missing child paths and event receivers · loading by name · the avatar controller in content/.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/anim/animator_controller_library.h"
#include "engine/anim/internal/animator_controller_file.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Base layer: Idle ⇄ Run by "Running", any state → Jump by trigger, Jump → Idle when Mode is 0,
// Idle → Run also when Speed > 2. Second layer "Swing": a looping 1 s clip with a strike at 0.4 s.
constexpr const char* kController = R"({
  "parameters": [
    {"name": "Running", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Mode", "type": "int", "default": 1},
    {"name": "Jump", "type": "trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "curves": [
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]},
    {"name": "Run", "length": 0.5, "curves": [
      {"path": "Body", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]},
    {"name": "Swing", "length": 1, "curves": [
      {"path": "Body/Pickaxe", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [90, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]}],
     "events": [{"time": 0.4, "function": "OnHit"}]}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}, {"name": "Jump"}],
     "transitions": [
       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "mode": "if"}]},
       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 2}]},
       {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Running", "mode": "ifNot"},
                                                    {"parameter": "Speed", "mode": "less", "threshold": 2}]},
       {"from": "*", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
       {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "Mode", "mode": "equals", "threshold": 0}]}
     ]},
    {"name": "Swing", "weight": 0, "states": [{"name": "Swing", "clip": "Swing"}]}
  ]
})";

// Stands in for a game behaviour that a clip event calls by function name. It reads layer 1, so a
// controller used with it needs a second layer, even an empty one, and animator has to be set
// before the first event fires.
class HitProbe : public MonoBehaviour {
 public:
  std::vector<double> clipTimes;  // swing clip time at each hit
  Animator* animator = nullptr;
  HitProbe() {
    RegisterOperation("OnHit", [this] {
      // The state time can run on past the first loop, and fmod folds it back into the 1 s swing
      // clip: 2.5 becomes 0.5. The divisor has to match that clip's length.
      clipTimes.push_back(std::fmod(animator->GetCurrentStateTime(1), 1.0));
    });
  }
};

class AnimatorTest : public testing::WorldTest {
 protected:
  // These stay null until Build runs. Tests that set up their own objects leave them alone and use
  // local references instead.
  GameObject* avatar = nullptr;
  Transform* body = nullptr;
  Transform* pickaxe = nullptr;
  Animator* animator = nullptr;
  HitProbe* probe = nullptr;

  // The children come before SetController because curve paths such as "Body/Pickaxe" are looked
  // up when the controller is set; a child added later would be logged as not found. The probe
  // gets its animator first too, so no event can reach it without one.
  void Build(const char* text = kController) {
    avatar = &Create("Avatar");
    body = &Create("Body", &avatar->transform()).transform();
    pickaxe = &Create("Pickaxe", body).transform();
    probe = avatar->AddComponent<HitProbe>();
    animator = avatar->AddComponent<Animator>();
    probe->animator = animator;
    animator->SetController(ParseAnimatorController(text, "test.json"));
    ASSERT_NE(animator->controller(), nullptr);
  }
};

constexpr double kFrame = 0.125;  // exact in binary, so event windows fall where the test says

TEST_F(AnimatorTest, ClipEventFiresOncePerLoopAtItsTimeOnlyWhileItsLayerHasWeight) {
  Build();
  // Two seconds would cover the strikes at 0.4 and 1.4, so an empty list shows that the weight
  // held them back and not that the clip was too short.
  tw.StepSeconds(2.0, kFrame);
  EXPECT_TRUE(probe->clipTimes.empty()) << "the swing layer starts at weight 0";

  animator->SetLayerWeight(1, 1);
  tw.StepSeconds(3.0, kFrame);  // swing time 2 → 5: strikes at 2.4, 3.4, 4.4
  ASSERT_EQ(probe->clipTimes.size(), 3u);
  // The strike at 2.4 falls in the frame from 2.375 to 2.5, so the folded time the probe reads may
  // be anything from 0.4 up to 0.525, depending on where in the frame the event is sent.
  for (double t : probe->clipTimes) {
    EXPECT_GE(t, 0.4 - 1e-9) << "never before its time";
    EXPECT_LT(t, 0.4 + kFrame) << "in the frame that passes it";
  }

  animator->SetLayerWeight(1, 0.01f);  // fading out still strikes
  tw.StepSeconds(1.0, kFrame);
  EXPECT_EQ(probe->clipTimes.size(), 4u);
  animator->SetLayerWeight(1, 0);
  // Two more loops pass here, so a count that stays at 4 shows that a weight of exactly 0 silences
  // the event, where 0.01 just above did not.
  tw.StepSeconds(2.0, kFrame);
  EXPECT_EQ(probe->clipTimes.size(), 4u);
}

TEST_F(AnimatorTest, LongFramesFireEveryLoopPassedAndGameTimeDrivesPlayback) {
  Build();
  animator->SetLayerWeight(1, 1);
  // The speed multiplies the frame time: 0.25 s at speed 4 moves the clip 1 s, and at speed 8 it
  // moves 2 s. A check that looked for one event per frame at most would lose a strike in the
  // second case.
  animator->speed = 4;
  Step(2, 0.25);  // a whole loop per frame: [0, 1) and [1, 2) hold one strike each
  EXPECT_EQ(probe->clipTimes.size(), 2u);
  animator->speed = 8;
  Step(1, 0.25);  // [2, 4): the strikes at 2.4 and 3.4, both in this frame
  EXPECT_EQ(probe->clipTimes.size(), 4u);
  // Back to normal speed, so that the time scale alone accounts for the clip standing still below.
  animator->speed = 1;

  Time::SetTimeScale(0);
  size_t before = probe->clipTimes.size();
  // Taken before the paused frames and compared afterwards: a strike count alone would miss a clip
  // that crept forward without reaching its next event.
  double stateTime = animator->GetCurrentStateTime(1);
  tw.StepSeconds(3.0, kFrame);
  EXPECT_EQ(probe->clipTimes.size(), before) << "paused game time stops the clip";
  EXPECT_DOUBLE_EQ(animator->GetCurrentStateTime(1), stateTime);
}

TEST_F(AnimatorTest, LayerWeightsAreSetReadAndClamped) {
  Build();
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->GetLayerIndex("Base"), 0);
  EXPECT_EQ(animator->GetLayerIndex("Swing"), 1);
  EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
  EXPECT_EQ(animator->GetLayerName(1), "Swing");
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0) << "the file's weight";
  struct Case {
    float set, read;
  };
  // Weights are held to 0..1. NaN needs its own case because it compares false with both bounds,
  // so a plain clamp would pass it through into the blend. The last case shows the layer still
  // takes a normal weight after that.
  for (Case c : {Case{0.3f, 0.3f}, Case{1.5f, 1}, Case{-2, 0}, Case{NAN, 0}, Case{1, 1}}) {
    animator->SetLayerWeight(1, c.set);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), c.read) << "set " << c.set;
  }
  // An index past the last layer reads as 0, while setting one logs a warning; neither stops the
  // program.
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(7), 0);
  animator->SetLayerWeight(7, 1);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "layer \"7\" is out of range"));
}

TEST_F(AnimatorTest, ParametersChooseStates) {
  Build();
  EXPECT_TRUE(animator->IsInState(0, "Idle"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f) << "the file's default";
  EXPECT_EQ(animator->GetInteger("Mode"), 1);
  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* state;
  };
  // The cases run in order on one animator, each starting from the state the last one left.
  // Conditions in one transition must all hold, while separate transitions are alternatives: with
  // Running off and Speed 3, Run stays because its way back also wants Speed below 2, and Speed 1
  // then releases it. Setting Speed to 0 during the jump keeps Idle from going straight on to Run
  // after landing.
  const Case cases[] = {
      {"Running on", [](Animator& a) { a.SetBool("Running", true); }, "Run"},
      {"Running off but fast", [](Animator& a) { a.SetBool("Running", false), a.SetFloat("Speed", 3); }, "Run"},
      {"slow", [](Animator& a) { a.SetFloat("Speed", 1); }, "Idle"},
      {"fast from idle", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "Run"},
      {"jump from any state", [](Animator& a) { a.SetTrigger("Jump"); }, "Jump"},
      {"mode 1 holds the jump", [](Animator& a) { a.SetInteger("Mode", 1), a.SetFloat("Speed", 0); }, "Jump"},
      {"mode 0 lands", [](Animator& a) { a.SetInteger("Mode", 0); }, "Idle"},
  };
  for (const Case& c : cases) {
    c.set(*animator);
    // A single frame per case, so a transition has to be taken in the first frame after its
    // parameter changes.
    Step(1, kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(0), c.state) << c.what;
  }
  EXPECT_FALSE(animator->GetBool("Jump")) << "the transition consumed the trigger";
  animator->SetTrigger("Jump");
  // Set and reset both happen before the next frame, so the transition check never sees the
  // trigger raised.
  animator->ResetTrigger("Jump");
  Step(1, kFrame);
  EXPECT_TRUE(animator->IsInState(0, "Idle")) << "a reset trigger takes no transition";
}

TEST_F(AnimatorTest, LayersBlendPosesOverTheBoundValues) {
  Build();
  body->SetLocalPosition({5, 0, 0});  // moved after binding: the clip owns the property now
  animator->SetLayerWeight(1, 0.5f);
  tw.StepSeconds(0.25, kFrame);  // Idle at 0.25 s: body y 0.25; swing at 0.25 s: 45° at full weight
  EXPECT_NEAR(body->localPosition().y, 0.25f, 1e-4f);
  EXPECT_NEAR(body->localPosition().x, 0.0f, 1e-4f) << "unanimated axes come from the bound pose";
  // The base layer has no curve for the pickaxe, so the swing blends with the rotation it had when
  // bound, the identity: 45° at weight 0.5 gives 22.5°.
  EXPECT_NEAR(Angle(pickaxe->localRotation(), IdentityRotation()), 22.5f, 0.1f) << "half weight, half the swing";

  animator->SetBool("Running", true);
  // Run has one curve, a scale with a single key, so its value is a constant 2 whatever the clip
  // time. Idle animates only the position, which leaves the scale to fall back to its bound value
  // of 1 below.
  Step(1, kFrame);
  EXPECT_EQ(body->localScale(), Vector3(2.0f));
  animator->SetBool("Running", false);
  Step(1, kFrame);
  EXPECT_EQ(body->localScale(), Vector3(1.0f)) << "a property the current states leave alone goes back";
}

TEST_F(AnimatorTest, ParameterMisuseIsWarnedOnceAndChangesNothing) {
  Build();
  for (int i = 0; i < 3; ++i) animator->SetBool("Runing", true);
  animator->SetFloat("Running", 1);
  // Three calls with the misspelled name give one warning, and the float written to a bool
  // parameter gives the other.
  EXPECT_EQ(log().Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "parameter \"Runing\" does not exist"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "parameter \"Running\" has another type"));
  EXPECT_FALSE(animator->GetBool("Running"));
}

TEST_F(AnimatorTest, ControllerFilesWithBrokenReferencesAreRefusedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A message gives the place as a path of indexes, with the quoted name added where there is one:
  // the state without a name appears as plain states[0]. Texts are matched as substrings, so most
  // cases spell out only the part that matters to them.
  const Case cases[] = {
      {R"({"layers": [{"name": "Base", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "Missing"}]}]})",
       R"(broken.json refused: layers[0] "Base".transitions[0].to: state "Missing" not found in this layer)"},
      {R"({"layers": [{"name": "Base", "defaultState": "Gone", "states": [{"name": "A"}]}]})",
       R"(layers[0] "Base".defaultState: state "Gone" not found)"},
      {R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "NoClip"}]}]})",
       R"(layers[0] "Base".states[0] "A".clip: clip "NoClip" not found)"},
      {R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Nope", "mode": "if"}]}]}]})",
       R"(conditions[0].parameter: parameter "Nope" is not declared)"},
      {R"({"parameters": [{"name": "F", "type": "float"}],
           "layers": [{"name": "Base", "states": [{"name": "A"}],
           "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "F", "mode": "if"}]}]}]})",
       R"(mode "if" does not apply to this parameter)"},
      {R"({"clips": [{"name": "C", "curves": [{"path": "X", "property": "colour", "keys": []}]}],
           "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
       R"(clips[0] "C".curves[0].property: unknown property "colour")"},
      {R"({"clips": [{"name": "C", "length": 0.2, "events": [{"time": 0.5, "function": "F"}]}],
           "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
       R"(clips[0] "C".length: is shorter than its last key or event)"},
      {R"({"layers": []})", "layers: a controller needs at least one layer"},
      {R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "int"}],
           "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
       R"(parameters[1] "P": a parameter of this name is already declared)"},
      {R"({"clips": [{"name": "C"}, {"name": "C"}], "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
       R"(clips[1] "C": a clip of this name is already declared)"},
      {R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}, {"name": "Base", "states": [{"name": "A"}]}]})",
       R"(layers[1] "Base": a layer of this name is already declared)"},
      {R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}]})",
       R"(layers[0] "Base".states[1] "A": a state of this name is already declared in this layer)"},
      {R"({"layers": [{"name": "Base", "states": [{"speed": 1}]}]})", R"(layers[0] "Base".states[0]: missing "name")"},
      {R"({"layers": [)", "broken.json is not valid JSON"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a message left by an earlier one can't satisfy the check below.
    log().Clear();
    EXPECT_EQ(ParseAnimatorController(c.text, "broken.json"), nullptr) << c.message;
    EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, c.message)) << c.message;
  }
}

TEST_F(AnimatorTest, MissingChildPathIsLoggedAndTheOtherCurvesStillPlay) {
  GameObject& g = Create("Avatar");
  Transform& body = Create("Body", &g.transform()).transform();
  auto* a = g.AddComponent<Animator>();
  // The curve with the missing path comes first, so the second one playing shows that binding
  // carries on past a failure. The text is parsed directly, and "arm.json" serves only as the name
  // in the message.
  a->SetController(ParseAnimatorController(R"({
    "clips": [{"name": "C", "length": 1, "curves": [
      {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 3, 0]}]}]}],
    "layers": [{"name": "Base", "states": [{"name": "A", "clip": "C"}]}]})",
                                             "arm.json"));
  // Checked before any frame has run: the path is reported when the controller is set, not when
  // the clip first plays.
  EXPECT_TRUE(log().ContainsSubstring(
      LogLevel::Error, R"(Animator on "Avatar": controller arm.json clip "C" curves[0]: child path "Body/Arm" not found)"));
  Step(1, kFrame);
  EXPECT_EQ(body.localPosition(), Vector3(0, 3, 0));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedOnceAndPlaybackGoesOn) {
  // The second layer has no clip and is there for the probe, which reads the state time of layer 1
  // on each hit.
  Build(R"({
    "clips": [{"name": "C", "length": 0.5, "events": [{"time": 0.1, "function": "OnNobodyHome"}, {"time": 0.2, "function": "OnHit"}]}],
    "layers": [{"name": "Base", "states": [{"name": "A", "clip": "C"}]}, {"name": "Swing", "states": [{"name": "S"}]}]})");
  // Two seconds hold four loops of the 0.5 s clip, so the event without a receiver comes up four
  // times but is logged once.
  tw.StepSeconds(2.0, kFrame);
  EXPECT_EQ(log().Count(LogLevel::Error), 1);
  EXPECT_TRUE(log().ContainsSubstring(
      LogLevel::Error, R"(clip "C" event at 0.1 s calls "OnNobodyHome", which no behaviour on "Avatar" has)"));
  EXPECT_EQ(probe->clipTimes.size(), 4u) << "the other event fires on every loop";
}

TEST_F(AnimatorTest, ControllersLoadByNameFromTheAnimatorsFolderOnly) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("frostpick_anim_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Test.json") << kController;
  AnimatorControllerLibrary::SetDirectory(dir.string());

  auto loaded = AnimatorControllerLibrary::Get("Test");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded, AnimatorControllerLibrary::Get("Test")) << "read once, shared";
  EXPECT_EQ(loaded->source, (dir / "Test.json").string());
  EXPECT_EQ(AnimatorControllerLibrary::Get("../Test"), nullptr);
  // Both this name and the absent one below give null, so the message is what tells a name refused
  // for its form from a file that can't be read.
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "name \"../Test\" refused"));
  EXPECT_EQ(AnimatorControllerLibrary::Get("Absent"), nullptr);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Absent.json cannot be read"));

  GameObject& g = Create("Avatar");
  auto* a = g.AddComponent<Animator>();
  EXPECT_EQ(a->controller(), nullptr) << "added without a name: idle";
  GameObject& h = Create("Other");
  // Added while the object is inactive, the component doesn't wake until SetActive(true), which
  // leaves time to set controllerName. On an active object, as with the one above, Awake would run
  // before the name is there.
  h.SetActive(false);
  auto* b = h.AddComponent<Animator>();
  b->controllerName = "Test";
  h.SetActive(true);
  EXPECT_EQ(b->controller(), loaded.get()) << "named by the designer, loaded at Awake";

  // The directory is shared by the whole process, so leaving it set would send later tests that
  // load by name, such as the one for the shipped controller, to a folder that is deleted on the
  // next line.
  AnimatorControllerLibrary::SetDirectory("");  // back to following the content folder
  std::filesystem::remove_all(dir);
}

// The avatar's controller shipped in content/: the game's avatar prefab must have these child paths.
TEST_F(AnimatorTest, ShippedAvatarControllerBindsAndReportsPickaxeStrikes) {
  GameObject& avatar = Create("Player");
  avatar.SetActive(false);
  // The inner Create runs first, giving Player, then Lean, then Model, with the parts below it.
  // The nesting matters as much as the names, since curves find their targets by the whole child
  // path.
  Transform& model = Create("Model", &Create("Lean", &avatar.transform()).transform()).transform();
  for (const char* part : {"Pickaxe", "LegL", "LegR", "ArmL", "ArmR"}) Create(part, &model);
  struct Player : MonoBehaviour {
    int hits = 0;
    // The name has to match the function in the shipped clip's event exactly, because events find
    // their receiver by this string.
    Player() { RegisterOperation("OnPickaxeHitAnimationEvent", [this] { ++hits; }); }
  };
  auto* player = avatar.AddComponent<Player>();
  auto* a = avatar.AddComponent<Animator>();
  a->controllerName = "Player";
  avatar.SetActive(true);
  ASSERT_NE(a->controller(), nullptr);
  // Waking the avatar loads and binds the controller, and a child path that isn't found is logged
  // as an error, so a count of 0 means the hierarchy above satisfies the curves.
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
  EXPECT_TRUE(a->HasParameter("Running"));
  a->SetBool("Running", true);
  a->SetLayerWeight(1, 1);
  tw.StepSeconds(3.0, kFrame);
  EXPECT_TRUE(a->IsInState(0, "Run"));
  EXPECT_GE(player->hits, 3);
  // Counted again after playback, because an event that no behaviour receives is logged only once
  // it fires.
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
