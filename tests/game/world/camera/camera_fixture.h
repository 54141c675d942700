#pragma once
// A main camera, an avatar on the "Player" layer and the scene's CameraController following it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/world/camera/camera_controller.h"
#include "tests/support/test_world.h"

namespace frostpick::camera_testing {

inline constexpr int kPlayerLayer = 8;

// A vector within `tolerance` (length of the difference) of `expected`.
MATCHER_P2(Near, expected, tolerance, "") { return glm::length(arg - expected) <= tolerance; }

class CameraWorldTest : public engine::testing::WorldTest {
 protected:
  engine::Camera* camera = nullptr;
  engine::GameObject* avatar = nullptr;
  CameraController* follower = nullptr;

  void SetUp() override {
    engine::Layers::SetName(kPlayerLayer, "Player");
    engine::GameObject& cam = Create("Main Camera");
    cam.SetTag("MainCamera");
    camera = cam.AddComponent<engine::Camera>();
    avatar = &Body("Avatar", {-10, 0, 0}, kPlayerLayer);
  }
  void TearDown() override { engine::Layers::Reset(); }

  engine::Transform& cam() { return camera->transform(); }

  // A kinematic sphere body: moved by code, it still meets trigger volumes.
  engine::GameObject& Body(const char* name, const engine::Vector3& at, int layer) {
    engine::GameObject& g = Create(name);
    g.SetLayer(layer);
    g.transform().SetPosition(at);
    g.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    g.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return g;
  }
  CameraController& Follower(const engine::Vector3& offset) {
    follower = Create("CameraRig").AddComponent<CameraController>();
    follower->target.Reset(&avatar->transform());
    follower->offset = offset;
    return *follower;
  }
  // Whether the camera looks at `point` (its forward points there).
  ::testing::AssertionResult LooksAt(const engine::Vector3& point, float tolerance = 1e-3f) {
    const engine::Vector3 want = glm::normalize(point - cam().position());
    const float miss = glm::length(cam().forward() - want);
    if (miss <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "forward misses the point by " << miss;
  }
};

}  // namespace frostpick::camera_testing
