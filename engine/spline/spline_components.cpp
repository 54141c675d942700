/*
 * Registers the spline component types by name, each with its base type; the renderer and the
 * collider filler are behaviours, the spline a plain component.
 */
#include "engine/spline/spline_components.h"

#include "engine/data/reflection.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_polygon_collider_2d.h"
#include "engine/spline/spline_renderer.h"

namespace engine {

void RegisterSplineComponents() {
  RegisterComponent<Spline, Component>("Spline");
  RegisterComponent<SplinePolygonCollider2D, MonoBehaviour>("SplinePolygonCollider2D");
  RegisterComponent<SplineRenderer, MonoBehaviour>("SplineRenderer");
}

}  // namespace engine
