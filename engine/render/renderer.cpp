/*
 * Keeps a renderer's materials and its place in the world's list and grid. The constructor makes a
 * material that Awake fills from the reflected record unless code replaced it first, and
 * material() later swaps a shared one for a private copy. OnEnable and OnDisable work as a pair on
 * both RendererList and RendererGrid.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/reflection.h"
#include "engine/render/renderer_grid.h"

namespace engine {
namespace {

struct RendererList final : WorldSubsystem {
  std::vector<Renderer*> live;
  size_t made = 0;  // renderers alive in the world, listed or not: what `live` keeps room for
};

}  // namespace

void Renderer::Reflect(Fields<Renderer>& f) {
  f.Field("enabled", &Renderer::enabled_)
      .Field("material", &Renderer::materialSettings_)
      .Field("castShadows", &Renderer::castShadows);
}

Renderer::Renderer() {
  materials_.push_back(std::make_shared<Material>());
  recordMaterial_ = materials_.front().get();
  // Room in the list for every renderer made, had while the scene is built, so the frame that first
  // shows a hidden part (a building's block) lists it without growing the list.
  if (!World::HasCurrent()) return;
  RendererList& list = World::Current().Subsystem<RendererList>();
  // Doubling keeps reallocations rare: at capacity 8 the ninth renderer reserves max(9, 16) = 16.
  if (++list.made > list.live.capacity()) list.live.reserve(std::max(list.made, list.live.capacity() * 2));
}

Renderer::~Renderer() {
  if (!World::HasCurrent()) return;
  // A renderer made while no world was current was never counted, so the zero check keeps the
  // unsigned count from wrapping.
  if (RendererList* list = World::Current().FindSubsystem<RendererList>(); list && list->made > 0) --list->made;
}

void Renderer::Awake() {
  // Pointer equality shows that nobody has replaced the constructor's material, so it is filled in
  // place. One set by code, or copied by material(), before waking is kept.
  if (!materials_.empty() && materials_.front() && materials_.front().get() == recordMaterial_) {
    *materials_.front() = materialSettings_;
    ownsFirstMaterial_ = false;
  } else if (materials_.empty() || !materials_.front()) {
    SetSharedMaterial(std::make_shared<Material>(materialSettings_));
  }
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Read before the move below empties the pointer. Null leaves the record's values, from which
  // Awake can still build a material.
  if (material) materialSettings_ = *material;
  if (materials_.empty()) materials_.push_back(std::move(material));
  else materials_.front() = std::move(material);
  recordMaterial_ = nullptr;
  ownsFirstMaterial_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  if (!materials_.empty() && materials_.front()) materialSettings_ = *materials_.front();
  recordMaterial_ = nullptr;
  ownsFirstMaterial_ = false;
}

Material& Renderer::material() {
  if (materials_.empty() || !materials_.front()) {
    SetSharedMaterial(std::make_shared<Material>());
  } else if (!ownsFirstMaterial_) {
    // The constructor's material is copied too, as ownership starts out false.
    auto copy = std::make_shared<Material>(*materials_.front());
    copy->name += " (Instance)";
    materials_.front() = std::move(copy);
    recordMaterial_ = nullptr;
  }
  // Set last because SetSharedMaterial clears it; later calls then return the same copy.
  ownsFirstMaterial_ = true;
  return *materials_.front();
}

const std::vector<Renderer*>& Renderer::All() { return World::Current().Subsystem<RendererList>().live; }

void Renderer::OnEnable() {
  World& world = World::Current();
  world.Subsystem<RendererList>().live.push_back(this);
  RendererGrid::Of(world).Add(*this);
}

void Renderer::BoundsChanged() {
  if (grid_) grid_->Refresh(*this);
}

void Renderer::OnDisable() {
  World& world = World::Current();
  auto& live = world.Subsystem<RendererList>().live;
  // Shifts later entries down, keeping the joining order that All() promises.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (grid_) grid_->Remove(*this);
}

}  // namespace engine
