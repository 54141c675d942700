#pragma once
// Pieces of a small play scene built in code the way the play scene lays them out: the avatar with its
// body, capsule, animator ("Player" controller) and drag input, ice sources drawn as blocks, the
// effects library with the hit effect, a main camera that sees the sources. Shared by the whole-loop
// tests of tests/game/world/play and any other game test that needs them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/data/prefab.h"
#include "engine/fx/particle_system.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/effects/easy_effects.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/player.h"
#include "game/world/resources/ice_blocks_source.h"
#include "tests/support/test_world.h"

namespace frostpick::play_scene_testing {

inline constexpr double kFrame = 0.02;  // one physics step per frame
inline const engine::Vector2 kScreenCentre{640, 360};

struct Avatar {
  Player* player;
  engine::Animator* animator;
  engine::Rigidbody* body;
  InputController* input;
};

// The avatar, built inactive so that its animator binds to the finished hierarchy when it wakes, on
// the layer "Player" (the content's layer names must be loaded), and the drag input beside it.
// The body is kinematic: the drag moves it and nothing else does (pickups thrown against it, solid
// scenery), and its height never changes.
inline Avatar MakeAvatar(engine::testing::TestWorld& tw, engine::Vector3 at, float moveSpeed) {
  engine::GameObject& avatar = tw.Create("Player");
  avatar.SetActive(false);
  avatar.SetLayer(engine::Layers::NameToLayer("Player"));
  avatar.transform().SetPosition(at);
  Avatar a{};
  a.body = avatar.AddComponent<engine::Rigidbody>();
  a.body->SetIsKinematic(true);
  // The pivot is at the feet: the capsule (2 high) stands on it.
  avatar.AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
  // The parts the shipped controller moves (as the avatar prefab has them).
  engine::Transform& lean = tw.Create("Lean", &avatar.transform()).transform();
  engine::Transform& model = tw.Create("Model", &lean).transform();
  for (const char* part : {"Pickaxe", "LegL", "LegR", "ArmL", "ArmR"}) tw.Create(part, &model);
  a.animator = avatar.AddComponent<engine::Animator>();
  a.animator->controllerName = "Player";
  a.player = avatar.AddComponent<Player>();
  a.player->moveSpeed = moveSpeed;
  avatar.SetActive(true);
  a.input = tw.Create("Input").AddComponent<InputController>();
  return a;
}

// A source of `amount` ice whose model holds two blocks.
inline IceBlocksSource* MakeIceSource(engine::testing::TestWorld& tw, const char* name, engine::Vector3 at,
                                      int32_t amount) {
  engine::GameObject& g = tw.Create(name);
  g.SetActive(false);
  g.transform().SetPosition(at);
  engine::GameObject& model = tw.Create("Model", &g.transform());
  tw.Create("Block 1", &model.transform());
  tw.Create("Block 2", &model.transform()).transform().SetLocalPosition({0.3f, 0, 0});
  auto* source = g.AddComponent<IceBlocksSource>();
  source->initialAmount = amount;
  g.SetActive(true);
  return source;
}

// "GameEasyEffects" with a short one-shot "ice-block-mine-hit" (its template is an inactive object).
inline EasyEffects* MakeEffectsLibrary(engine::testing::TestWorld& tw) {
  engine::GameObject& hitEffect = tw.Create("HitEffect");
  hitEffect.SetActive(false);
  auto* ps = hitEffect.AddComponent<engine::ParticleSystem>();
  ps->main.looping = false;
  ps->main.duration = 0.1f;
  ps->main.startLifetime = 0.1f;
  auto* effects = tw.Create("GameEasyEffects").AddComponent<EasyEffects>();
  effects->definitions = {{engine::Prefab("HitEffect", hitEffect), "ice-block-mine-hit"}};
  return effects;
}

// Above and behind the origin, looking down the +z field where the tests put their sources, so they
// are in view and don't regrow.
inline void MakeMainCamera(engine::testing::TestWorld& tw) {
  engine::GameObject& g = tw.Create("Main Camera");
  g.transform().SetPositionAndRotation({0, 8, -6}, engine::Euler(45, 0, 0));
  g.AddComponent<engine::Camera>();
}

// Presses at the screen centre and holds a drag of `offset` pixels, frame by frame, until `arrived`
// holds (checked after every frame) or `maxFrames` have passed; then releases. Returns the frames
// stepped while dragging, or -1 when `arrived` never held.
inline int DragUntil(engine::testing::TestWorld& tw, engine::Vector2 offset, const std::function<bool()>& arrived,
                     int maxFrames = 500) {
  engine::PointerDevice& pointer = engine::PointerDevice::Of(tw.world());
  pointer.Press(kScreenCentre);
  tw.Step(1, kFrame);
  pointer.MoveTo(kScreenCentre + offset);
  int frames = 0;
  while (!arrived()) {
    if (frames == maxFrames) {
      pointer.Release();
      tw.Step(1, kFrame);
      return -1;
    }
    tw.Step(1, kFrame);
    ++frames;
  }
  pointer.Release();
  tw.Step(1, kFrame);
  return frames;
}

}  // namespace frostpick::play_scene_testing
