#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/required_components.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
template <class T>
class Fields;
class Mesh;
}  // namespace engine

namespace frostpick {

// Shows the outline of the PolygonCollider2D on its object as a flat filled mesh (ear-clipped,
// clockwise), drawn with `material`. The mesh is rebuilt at start and in any frame in which the
// collider's points differ from those last drawn, never otherwise. Without a collider it draws nothing.
class DisplayPolygonCollider2D : public engine::MonoBehaviour {
 public:
  using RequiredComponents = engine::Requires<engine::MeshFilter, engine::MeshRenderer>;
  static void Reflect(engine::Fields<DisplayPolygonCollider2D>& f);  // "material"

  engine::Material material;

  void Generate();
  bool IsDirty() const;
  // Meshes built so far (tests, tools).
  int GenerateCount() const { return generated_; }

  void Start() override { Generate(); }
  void Update() override;

 private:
  std::vector<engine::Vector2> oldPoints_;
  bool hasOldPoints_ = false;  // "none" until the first frame's copy
  std::shared_ptr<engine::Mesh> mesh_;
  std::vector<engine::Vector3> vertices_;
  std::vector<int> triangles_;
  int generated_ = 0;
};

}  // namespace frostpick
