/*
 * Describes one complete frame as a function of time and frame size. The constructor builds the
 * two meshes once; Fill then clears the list and adds camera, light, boxes, particles, label and
 * screen panel, keeping no state between calls, so equal arguments give the same frame. Meshes are
 * handed over by address and still belong to the scene.
 */
#include "app/demo_scene.h"

#include <cmath>

#include <glm/ext/matrix_transform.hpp>

namespace frostpick {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::gl::MeshData;

constexpr uint64_t kGroundId = 1, kBoxId = 2;

MeshData Ground(float size) {
  MeshData m;
  float h = size * 0.5f;
  m.positions = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  m.normals.assign(4, engine::vec::up);
  // Both triangles are wound so that the cross product of their edges points up, along the
  // normals.
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

// A unit cube with a normal per face, its faces slightly shaded so edges read without lighting too.
MeshData Box() {
  MeshData m;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n = axes[axis] * sign;
      Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      // Taken before the face's corners are pushed, so the indices below refer to its own four
      // vertices. Corners aren't shared between faces because each face needs its own normal: 24
      // vertices and 36 indices in all.
      auto base = static_cast<uint32_t>(m.positions.size());
      for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        // For the +x face, u is y and v is z, so a = b = -1 gives (0.5, -0.5, -0.5): a side of 1
        // centred on the origin.
        m.positions.push_back((n + u * static_cast<float>(a) + v * static_cast<float>(b)) * 0.5f);
        m.normals.push_back(n);
      }
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  return m;
}

// The matrix applies scale first, then yaw, then translation, so a box turns about its own centre
// wherever it stands.
engine::Matrix4x4 Place(Vector3 position, float yawDegrees, Vector3 scale) {
  engine::Matrix4x4 m = glm::translate(engine::Matrix4x4(1.0f), position);
  m = m * glm::mat4_cast(engine::AngleAxis(yawDegrees, engine::vec::up));
  return glm::scale(m, scale);
}

}  // namespace

DemoScene::DemoScene() : ground_(Ground(40.0f)), box_(Box()) {}

void DemoScene::Fill(engine::gl::DrawList& list, double seconds, int width, int height) const {
  using namespace engine::gl;
  list.clear();
  const float t = static_cast<float>(seconds);
  const Vector3 eye{0, 6.5f, -11};
  list.camera.position = eye;
  list.camera.rotation = engine::LookRotation(Vector3(0, 0.5f, 2) - eye);
  list.camera.fieldOfView = 55;
  list.light = LightDesc{};
  list.light.direction = {0.45f, -1.0f, 0.6f};

  list.AddMesh({&ground_, kGroundId, 1, engine::Matrix4x4(1.0f), {{0.42f, 0.62f, 0.36f, 1}, MaterialMode::Lit}, true});
  struct Block {
    Vector3 position;
    Vector3 scale;
    Color color;
    float spin;
    MaterialMode mode;
  };
  // A y of half the height rests a box on the ground: 0.75 for 1.5. The spin is in degrees per
  // second, so 20 makes a full turn in 18 s.
  const Block blocks[] = {
      {{-3.2f, 0.75f, 2.0f}, {1.5f, 1.5f, 1.5f}, {0.62f, 0.86f, 1.0f, 1}, 20, MaterialMode::Lit},
      {{0.0f, 1.0f, 4.0f}, {2, 2, 2}, {0.86f, 0.36f, 0.26f, 1}, -12, MaterialMode::Lit},
      {{3.4f, 0.6f, 1.2f}, {1.2f, 1.2f, 1.2f}, {0.95f, 0.78f, 0.25f, 1}, 35, MaterialMode::Lit},
      {{1.6f, 0.52f, -1.5f}, {1, 1, 1}, {0.7f, 0.9f, 1.0f, 0.45f}, 0, MaterialMode::Transparent},
  };
  for (const Block& b : blocks)
    list.AddMesh({&box_, kBoxId, 1, Place(b.position, b.spin * t, b.scale), {b.color, b.mode}, true});

  for (int i = 0; i < 24; ++i) {
    // 24 steps of 0.2618 rad make one full circle, spreading the particles evenly around the first
    // box.
    float a = t * 0.8f + static_cast<float>(i) * 0.2618f;
    float r = 2.2f + 0.3f * std::sin(t * 2 + static_cast<float>(i));
    list.AddParticle({Vector3(-3.2f + r * std::cos(a), 1.6f + 0.4f * std::sin(a * 3), 2.0f + r * std::sin(a)), 0.18f,
                      {1, 1, 1, 0.85f}});
  }

  // A label over the ice block, facing the camera; 100 units to the metre.
  engine::Matrix4x4 label = glm::translate(engine::Matrix4x4(1.0f), Vector3(-3.2f, 2.2f, 2.0f)) *
                            glm::mat4_cast(list.camera.rotation) * glm::scale(engine::Matrix4x4(1.0f), Vector3(0.01f));
  list.AddWorldQuad(label, {-110, -32}, {220, 64}, {0.1f, 0.12f, 0.2f, 0.8f}, 0);
  list.AddWorldText(label, "Ice block", {0, 0}, 40, {1, 1, 1, 1}, 1);

  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Screen y grows upwards while kTitleTop counts from the top: at a height of 720 the panel's
  // lower edge is 720 - 20 - 96 = 604.
  list.AddScreenQuad({kTitleLeft, h - kTitleTop - kTitleHeight}, {kTitleWidth, kTitleHeight},
                     {0.08f, 0.1f, 0.16f, 0.85f}, 0);
  list.AddScreenText("Frostpick\nwindow demo", {kTitleLeft + 16, h - kTitleTop - 10}, 36, {1, 1, 1, 1}, 1);
  list.AddScreenText("Drag to steer \xC2\xB7 Esc pauses \xC2\xB7 F1 overlay", {w * 0.5f, 24}, 22,
                     {1, 1, 1, 0.9f}, 0, TextAlign::Center, TextVerticalAlign::Bottom);
}

}  // namespace frostpick
