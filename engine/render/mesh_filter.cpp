/*
 * Keeps a filter's mesh in step with its public name field. Readers compare that field with the
 * name last recorded and go to the library only when the two differ, so a plain assignment to the
 * field takes effect at the next read. The setters that take a mesh record the name without a
 * look-up. Each replacement of the mesh ends by telling the renderer on the same object.
 */
#include "engine/render/mesh_filter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/render/mesh_library.h"
#include "engine/render/renderer.h"

namespace engine {

void MeshFilter::Reflect(Fields<MeshFilter>& f) { f.Field("meshName", &MeshFilter::meshName); }

std::string_view MeshFilter::ResolvedName() const {
  return nameIsLong_ ? std::string_view(longName_) : std::string_view(shortName_.data(), shortLength_);
}

void MeshFilter::RememberName() const {
  nameIsLong_ = meshName.size() > kShortName;
  if (nameIsLong_) {
    longName_ = meshName;
  } else {
    std::copy(meshName.begin(), meshName.end(), shortName_.begin());
    shortLength_ = static_cast<uint8_t>(meshName.size());
  }
}

void MeshFilter::ResolveMeshName() const {
  if (meshName == ResolvedName()) return;
  // Recorded before the look-up, so an unknown name is logged once and not again at every read.
  RememberName();
  ownsMesh_ = false;
  mesh_ = meshName.empty() ? nullptr : MeshLibrary::Get(meshName);
  Changed();
  if (!mesh_ && !meshName.empty())
    Log::Error("MeshFilter on '" + (attached() ? gameObject().name() : std::string("(no object)")) +
               "': no mesh named '" + meshName + "' (MeshLibrary has the primitives and the meshes code registered)");
}

void MeshFilter::SetMeshName(std::string name) {
  meshName = std::move(name);
  ResolveMeshName();
}

const std::shared_ptr<Mesh>& MeshFilter::sharedMesh() const {
  ResolveMeshName();
  return mesh_;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  // The name is looked up while `mesh` still holds the pointer; the move below empties it.
  meshName = MeshLibrary::NameOf(mesh.get());
  RememberName();
  mesh_ = std::move(mesh);
  ownsMesh_ = false;
  Changed();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  meshName.clear();
  // With both names empty, the next resolve sees no difference and leaves this mesh in place.
  RememberName();
  mesh_ = std::move(mesh);
  ownsMesh_ = mesh_ != nullptr;
  Changed();
}

Mesh& MeshFilter::mesh() {
  ResolveMeshName();
  if (ownsMesh_) return *mesh_;
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
  } else if (!ownsMesh_) {
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->SetName(mesh_->name() + " Instance");
    mesh_ = std::move(copy);
  }
  ownsMesh_ = true;
  Changed();
  return *mesh_;
}

void MeshFilter::Changed() const {
  if (!attached()) return;
  if (auto* renderer = GetComponent<Renderer>()) renderer->BoundsChanged();
}

}  // namespace engine
