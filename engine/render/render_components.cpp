/*
 * Registers the render types with the reflection registry under the names content uses, giving
 * each component its base class as well. MeshRenderer names Renderer as its base, whose own fields
 * come from Renderer::Reflect; ViewportRect and Material are records without one.
 */
#include "engine/render/render_components.h"

#include "engine/data/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace engine {

void RegisterRenderComponents() {
  RegisterRecord<ViewportRect>("ViewportRect");
  RegisterComponent<Camera, Behaviour>("Camera");
  RegisterComponent<Light, Behaviour>("Light");
  RegisterRecord<Material>("Material");
  RegisterComponent<MeshFilter, Component>("MeshFilter");
  RegisterComponent<MeshRenderer, Renderer>("MeshRenderer");
  RegisterComponent<Renderer, Component>("Renderer");
}

}  // namespace engine
