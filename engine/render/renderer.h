#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

template <class T>
class Fields;
class RendererGrid;

// Base of the components that draw something. Renderers on active objects are listed in the world
// (All()) so that a drawing pass can walk them without searching the scene.
class Renderer : public Component {
 public:
  // Designer fields: "enabled" and "material" (colour, lit, transparent, texture). The material
  // record becomes the renderer's first material when it wakes without one set by code; setting a
  // shared material copies its values back into the record, so Instantiate's copies look the same.
  static void Reflect(Fields<Renderer>& f);

  // Makes the material that waking fills from the record, so that an object first shown in the middle
  // of play (a building's blocks, a decoration that appears) allocates nothing in that frame.
  Renderer();
  ~Renderer() override;

  // Whether it draws. Off keeps the component listed but invisible. Default on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Designer field "castShadows": whether it darkens what lies behind it from the sun (default on).
  // Ground and far land turn it off: nothing under them shows a shadow, and each caster costs a draw.
  bool castShadows = true;

  // The first material, or nullptr.
  Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first material as this renderer's own copy, made on first use so that changing it leaves other
  // renderers alone; with no material, a new default one. Lives as long as the renderer holds it.
  Material& material();

  // World-space box around what it draws.
  virtual Bounds bounds() const = 0;
  // Tells the world's index of renderers (RendererGrid) that the box changed while the transform did
  // not (the mesh was swapped). Moves need no call.
  void BoundsChanged();

  // Renderers whose object is active in the hierarchy, in the order they became so (this world).
  // Transient: do not keep the vector across frames.
  static const std::vector<Renderer*>& All();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RendererGrid;
  RendererGrid* grid_ = nullptr;  // the grid that lists it, while its object is active
  int32_t gridRecord_ = -1;
  std::vector<std::shared_ptr<Material>> materials_;
  // The material made with the renderer, until code sets another.
  const Material* recordMaterial_ = nullptr;
  bool ownsFirstMaterial_ = false;
  bool enabled_ = true;
  Material materialSettings_;
};

}  // namespace engine
