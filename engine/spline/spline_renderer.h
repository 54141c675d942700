#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/required_components.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline.h"

namespace engine {

template <class T>
class Fields;

enum class SplineDrawMode : int32_t { Line = 0, Fill = 1, FillAndLine = 2 };

// Draws the Spline on its object through the object's MeshFilter and MeshRenderer: as a ribbon of
// `lineWidth` along the curve, as the filled outline (closed splines; the curve's x–y in local space,
// triangulated by ear clipping), or both with the line over the fill. Colours are vertex colours, so
// the renderer's material (unlit white is usual) tints them. The mesh is rebuilt in the late update
// only when the spline or a setting changed; rebuilding reuses its buffers (no allocation once warm).
class SplineRenderer final : public MonoBehaviour {
 public:
  using RequiredComponents = Requires<Spline, MeshFilter, MeshRenderer>;
  // Designer fields "mode" (0 line, 1 fill, 2 fill and line; default 2), "lineWidth" (0.05),
  // "lineColor", "fillColor".
  static void Reflect(Fields<SplineRenderer>& f);

  SplineDrawMode mode = SplineDrawMode::FillAndLine;
  float lineWidth = 0.05f;
  Color lineColor{0.1f, 0.1f, 0.15f, 1};
  Color fillColor{0.4f, 0.8f, 1.0f, 1};

  // Rebuilds now if anything changed since the last build.
  void Rebuild();
  // How many times the mesh was built (tests, tools).
  int buildCount() const { return builds_; }

  void LateUpdate() override { Rebuild(); }

 private:
  void AddFill();
  void AddLine(float z);
  void AddTriangle(int a, int b, int c);

  uint64_t builtVersion_ = 0;
  SplineDrawMode builtMode_ = SplineDrawMode::Line;
  float builtWidth_ = -1;
  Color builtLine_{-1}, builtFill_{-1};
  int builds_ = 0;
  std::vector<Vector3> samples_;
  std::vector<Vector2> outline_;
  std::vector<int> outlineIndex_;
  std::vector<int> fillTriangles_, ring_;
  std::vector<Vector3> vertices_, normals_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
};

}  // namespace engine
