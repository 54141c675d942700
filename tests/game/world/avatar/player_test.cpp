/*
 * Checks the player script by running it in a small simulated world. Tests build an avatar,
 * usually connect it to a drag controller with Init, feed pointer input and step frames, then read
 * the results from the rigidbody, the animator or the log. Input takes a frame to reach physics,
 * so measurements start only after the drag or release has had its frames. The swing tests skip
 * the pointer and call the mining methods directly, watching the weight of one animation layer.
 * That weight is faded by a tween whose id is shared, so avatars there must not overlap.
 */
#include "game/world/avatar/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/world/avatar/input_controller.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Animator;
using engine::GameObject;
using engine::LogLevel;
using engine::PointerDevice;
using engine::Rigidbody;
using engine::Vector2;
using engine::Vector3;

constexpr double kStep = 0.02;  // one frame per physics step, so distances come out exact

// The avatar as the play scene has it: a body with a capsule, the shipped animation controller (its
// clips animate the children Lean/Model and Lean/Model/Pickaxe), the avatar script, and the drag input elsewhere.
class PlayerTest : public engine::testing::WorldTest {
 protected:
  // Non-owning pointers into the world's objects; they are good only until those objects are
  // destroyed.
  struct Avatar {
    Player* player;
    Rigidbody* body;
    Animator* animator;
    InputController* input;
  };

  Avatar MakeAvatar(bool animatorOnChild = false, Vector3 at = {0, 1, 0}) {
    GameObject& g = Create("Player");
    // Kept inactive while being assembled, so the child tree exists and controllerName is set
    // before the avatar comes alive.
    g.SetActive(false);
    g.transform().SetPosition(at);
    auto* body = g.AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    g.AddComponent<engine::CapsuleCollider>();
    // Lean/Model hangs below whichever object carries the animator, so the clips' relative paths
    // resolve in both layouts.
    GameObject& rig = animatorOnChild ? Create("Rig", &g.transform()) : g;
    engine::Transform& model = Create("Model", &Create("Lean", &rig.transform()).transform()).transform();
    for (const char* part : {"Pickaxe", "LegL", "LegR", "ArmL", "ArmR"}) Create(part, &model);
    auto* animator = rig.AddComponent<Animator>();
    animator->controllerName = "Player";
    auto* player = g.AddComponent<Player>();
    g.SetActive(true);
    auto* input = Create("Input").AddComponent<InputController>();
    return {player, body, animator, input};
  }
  PointerDevice& pointer() { return PointerDevice::Of(world()); }
  void StepFrames(int frames) { Step(frames, kStep); }
  // Holds a drag of `offset` pixels from the screen centre (150 px is full deflection).
  void HoldDrag(Vector2 offset) {
    // The press gets a frame of its own at the centre, so the later move is measured from there.
    pointer().Press({640, 360});
    StepFrames(1);
    pointer().MoveTo(Vector2(640, 360) + offset);
    StepFrames(1);  // the controller writes the direction; physics uses it from the next frame
  }
  static void ExpectNear(Vector3 got, Vector3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
  }
};

TEST_F(PlayerTest, DragSteersTheBodyInTheGroundPlaneAndFacesWhereItGoes) {
  Avatar a = MakeAvatar();
  a.player->moveSpeed = 2;
  a.player->Init(a.input);
  StepFrames(1);
  struct Case {
    const char* what;
    Vector2 drag;      // pixels
    Vector3 perSecond;  // world units per second
  };
  // Expected speed is moveSpeed 2 times the deflection, capped at 1. 300 px counts as 150 and
  // gives 2; 75 px is half and gives 1; the diagonal is about 212 px long, so it is capped to
  // length 1 and each axis gets 2 * 0.7071 = 1.414.
  const Case cases[] = {
      {"full right: world +x", {300, 0}, {2, 0, 0}},
      {"half up: world +z", {0, 75}, {0, 0, 1}},
      {"full down-left", {-150, -150}, {-1.41421356f, 0, -1.41421356f}},
  };
  for (const Case& c : cases) {
    HoldDrag(c.drag);
    // Taken after HoldDrag, so the start-up frames don't count. 50 frames of 0.02 s make one
    // second, and the distance covered equals the velocity.
    const Vector3 from = a.body->position();
    StepFrames(50);  // one second
    ExpectNear(a.body->position() - from, c.perSecond, 0.01f, c.what);
    ExpectNear(a.player->transform().forward(), engine::Normalized(c.perSecond), 1e-3f, c.what);
    EXPECT_TRUE(a.animator->GetBool("Running")) << c.what;
    EXPECT_NEAR(engine::Magnitude(a.body->angularVelocity()), 0.0f, 1e-6f) << c.what;
    // Ends this drag so that the next case starts with a new press from the centre.
    pointer().Release();
    StepFrames(1);
  }

  // Let go: it stops where it is and keeps facing its last direction.
  const Vector3 stoppedAt = a.body->position();
  const Vector3 facing = a.player->transform().forward();
  StepFrames(20);
  ExpectNear(a.body->position(), stoppedAt, 1e-4f, "stands still");
  ExpectNear(a.player->transform().forward(), facing, 1e-4f, "keeps facing");
  EXPECT_FALSE(a.animator->GetBool("Running"));
  EXPECT_NEAR(a.body->position().y, 1.0f, 1e-4f) << "height never changes";
}

TEST_F(PlayerTest, DisablingInputWhileDraggingStopsTheAvatar) {
  Avatar a = MakeAvatar();
  a.player->Init(a.input);
  HoldDrag({300, 0});
  StepFrames(10);
  ASSERT_TRUE(a.animator->GetBool("Running"));
  // The pointer stays pressed, so only the disabled input can be what stops the avatar.
  a.input->SetInputEnabled(false);
  StepFrames(1);  // the controller reads zero from this frame's Update
  const Vector3 at = a.body->position();
  StepFrames(10);
  ExpectNear(a.body->position(), at, 1e-4f, "stopped");
  EXPECT_FALSE(a.animator->GetBool("Running"));
}

TEST_F(PlayerTest, InertUntilInitAndWiredOnlyOnce) {
  Avatar a = MakeAvatar();
  HoldDrag({300, 0});
  StepFrames(10);
  ExpectNear(a.body->position(), {0, 1, 0}, 1e-5f, "not moved before Init");
  EXPECT_FALSE(a.player->Inited());

  // The pointer is still held from before, so the avatar should start moving without a new drag.
  a.player->Init(a.input);
  auto* other = Create("Other input").AddComponent<InputController>();
  a.player->Init(other);
  EXPECT_EQ(a.player->InputController(), a.input);
  EXPECT_EQ(a.player->Animator(), a.animator);
  StepFrames(10);
  EXPECT_GT(a.body->position().x, 0.1f) << "reads the controller given first";
}

TEST_F(PlayerTest, SteersAcrossTheGroundIntoAVolumeAndStops) {
  // The mining scene's shape: the avatar walks over a floor into a source's trigger volume 3 units away.
  GameObject& ground = Create("Ground");
  // A box 1 high centred at -0.5 puts the floor's top at y = 0.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  struct Volume : engine::MonoBehaviour {
    int entered = 0;
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
  };
  GameObject& source = Create("Source");
  source.transform().SetPosition({3, 1, 0});
  source.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* volume = source.AddComponent<Volume>();

  Avatar a = MakeAvatar(false, {0, 1.01f, 0});
  a.body->SetUseGravity(true);
  // Under gravity and floor contact the capsule could otherwise tip over.
  a.body->SetFreezeRotation(true);
  a.player->moveSpeed = 3;
  a.player->Init(a.input);
  StepFrames(10);  // settle on the ground
  HoldDrag({300, 0});
  // At speed 3 a frame covers 0.06 units, so 200 frames allow 12, far beyond the source at 3. The
  // cap turns a missed volume into a failed assertion instead of an endless loop.
  for (int i = 0; i < 200 && volume->entered == 0; ++i) StepFrames(1);
  ASSERT_EQ(volume->entered, 1);
  pointer().Release();
  StepFrames(2);
  const float x = a.body->position().x;
  StepFrames(20);
  EXPECT_NEAR(a.body->position().x, x, 1e-3f) << "stops when let go";
  EXPECT_GT(x, 1.5f);
  EXPECT_LT(x, 3.0f);
  EXPECT_NEAR(a.body->position().y, 1.0f, 0.05f) << "stays on the floor";
}

TEST_F(PlayerTest, MissingPartsAreReportedNotFatal) {
  GameObject& g = Create("Bare");
  auto* player = g.AddComponent<Player>();
  player->Init(nullptr);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Player on \"Bare\": Init without an InputController"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Player on \"Bare\": no Rigidbody"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "Player on \"Bare\": no Animator"));
  // Must be harmless even though Init found no animator to drive.
  player->StartMiningAnimation();
  StepFrames(5);
  EXPECT_FALSE(player->IsMining());
}

class PlayerSwingTest : public PlayerTest {
 protected:
  float Weight(const Avatar& a) const { return a.animator->GetLayerWeight(Player::kSwingLayer); }
};

TEST_F(PlayerSwingTest, OneRequestFadesTheSwingLayerInOverAThirdOfASecond) {
  Avatar a = MakeAvatar();
  a.player->Init(a.input);
  EXPECT_TRUE(engine::Tweens::IsTweening(Player::kLayerWeightTweenId)) << "Init fades the swing out";
  StepFrames(1);
  a.player->StartMiningAnimation();
  // Kill returns how many tweens it removed: 1 means the request replaced Init's fade instead of
  // joining it. It also cancels the request, which is why the next line repeats it.
  EXPECT_EQ(engine::Tweens::Kill(Player::kLayerWeightTweenId), 1) << "one fade at a time";
  a.player->StartMiningAnimation();
  StepFrames(1);
  EXPECT_TRUE(a.player->IsMining());
  const float early = Weight(a);
  // One frame is t = 0.02 / 0.3 = 0.067. Out-quad gives 1 - (1 - t)^2 = 0.129, above this bound of
  // 0.12, while a linear fade would reach only 0.067.
  EXPECT_GT(early, 0.02f * 2 / 0.3f * 0.9f) << "out-quad: faster than linear at first";
  StepFrames(14);  // 0.3 s in all
  EXPECT_FLOAT_EQ(Weight(a), 1.0f);
  EXPECT_FALSE(engine::Tweens::IsTweening(Player::kLayerWeightTweenId));
}

TEST_F(PlayerSwingTest, EveryFrameRequestsApproachAndReverseAtOnce) {
  Avatar a = MakeAvatar();
  a.player->Init(a.input);
  float last = Weight(a);
  for (int i = 0; i < 30; ++i) {
    a.player->StartMiningAnimation();
    StepFrames(1);
    // Strictly greater on all 30 frames, so the weight may not arrive at 1 early. If each request
    // restarts the 0.3 s fade from the current weight, a frame leaves 0.871 of the gap, and 30
    // frames leave about 0.016.
    EXPECT_GT(Weight(a), last) << "frame " << i;
    last = Weight(a);
  }
  EXPECT_GT(last, 0.95f);
  a.player->StopMiningAnimation();
  StepFrames(1);
  EXPECT_LT(Weight(a), last) << "turns at once";
  for (int i = 0; i < 60; ++i) {
    a.player->StopMiningAnimation();
    StepFrames(1);
  }
  EXPECT_LT(Weight(a), 0.01f);
}

TEST_F(PlayerSwingTest, StrikesReportHitsOnlyWhileTheLayerHasWeight) {
  for (bool onChild : {false, true}) {
    Avatar a = MakeAvatar(onChild);
    a.player->Init(a.input);
    int hits = 0;
    // The lambda refers to this iteration's local counter, so the avatar must be destroyed before
    // the iteration ends.
    a.player->OnPickaxeHit.Add([&hits] { ++hits; });
    const std::string where = onChild ? "animator on a child" : "animator on the avatar";

    a.player->OnPickaxeHitAnimationEvent();
    EXPECT_EQ(hits, 0) << where << ": weight 0 fires nothing";

    // Mining for 2 s: the 0.8 s swing strikes at 0.45 s of each loop.
    for (int i = 0; i < 100; ++i) {
      a.player->StartMiningAnimation();
      StepFrames(1);
    }
    // 2 s hold 2.5 loops of 0.8 s, so 2 or 3 strikes fit, depending on where in the loop the
    // window begins.
    EXPECT_GE(hits, 2) << where;
    EXPECT_LE(hits, 3) << where;

    // Fading out: a strike still counts until the weight reaches 0.
    hits = 0;
    a.player->StopMiningAnimation();
    // Two frames into the fade the weight is still well above 0. The exact count below also needs
    // the clip to be silent here: counted from the first frame, these cover 2.00 to 2.04 s and the
    // next strike is due at 2.05 s.
    StepFrames(2);
    ASSERT_GT(Weight(a), 0.0f);
    a.player->OnPickaxeHitAnimationEvent();
    EXPECT_EQ(hits, 1) << where;
    // 0.4 s outlasts the 0.3 s fade, so the weight is exactly 0.
    StepFrames(20);
    ASSERT_EQ(Weight(a), 0.0f);
    hits = 0;
    StepFrames(100);
    EXPECT_EQ(hits, 0) << where << ": the swing at weight 0 strikes nothing";
    // The fade's id is shared: one avatar at a time.
    engine::Object::DestroyImmediate(&a.player->gameObject());
    engine::Object::DestroyImmediate(&a.input->gameObject());
  }
}

}  // namespace

}  // namespace frostpick
