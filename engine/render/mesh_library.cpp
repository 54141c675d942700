/*
 * Serves meshes by name from one process-wide map that receives the primitives at first use. A
 * name missing from the map is tried as a content model, and a loaded model is stored under that
 * name, so later calls return the same object. The map is searched before the set of refused
 * names, so a mesh registered under a refused name is still found.
 */
#include "engine/render/mesh_library.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/data/content_directory.h"
#include "engine/render/model_file.h"
#include "engine/render/primitives.h"

namespace engine {
namespace {

using MeshMap = std::map<std::string, std::shared_ptr<Mesh>, std::less<>>;

void AddPrimitives(MeshMap& meshes) {
  for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                          PrimitiveType::Plane, PrimitiveType::Quad}) {
    const std::shared_ptr<Mesh>& mesh = SharedPrimitiveMesh(t);
    meshes[mesh->name()] = mesh;
  }
}

MeshMap& Meshes() {
  static MeshMap meshes = [] {
    MeshMap m;
    AddPrimitives(m);
    return m;
  }();
  return meshes;
}

}  // namespace

bool MeshLibrary::Register(std::string name, std::shared_ptr<Mesh> mesh) {
  if (name.empty() || !mesh) {
    Log::Error("MeshLibrary: can't register " + std::string(mesh ? "a mesh without a name" : "no mesh under '" + name + "'"));
    return false;
  }
  // A filter that already resolved this name keeps the old mesh, since it looks up again only when
  // its own name changes.
  Meshes()[std::move(name)] = std::move(mesh);
  return true;
}

std::shared_ptr<Mesh> MeshLibrary::Get(std::string_view name) {
  auto& meshes = Meshes();
  auto it = meshes.find(name);
  if (it != meshes.end()) return it->second;
  // A model is read from content the first time it is named and kept like a registered mesh; a file
  // that was refused is not read again (its error was logged once).
  static std::set<std::string, std::less<>> refused;
  const std::string model = ModelNameOf(name);
  // Returns without a log: a name of another form is simply unknown, and MeshFilter reports it
  // with its object's name.
  if (model.empty() || refused.count(name)) return nullptr;
  std::string error;
  std::shared_ptr<Mesh> mesh = LoadModelFile(ContentDirectory() / "models" / (model + ".gltf"), error);
  if (!mesh) {
    Log::Error("MeshLibrary: model '" + std::string(name) + "' cannot be had: " + error);
    refused.emplace(name);
    return nullptr;
  }
  // The loader named the mesh after the file, so "ice_crystal" becomes "models/ice_crystal" here,
  // the key it is kept under.
  mesh->SetName(std::string(name));
  meshes.emplace(std::string(name), mesh);
  return mesh;
}

std::string MeshLibrary::NameOf(const Mesh* mesh) {
  if (!mesh) return {};
  for (const auto& [name, m] : Meshes())
    if (m.get() == mesh) return name;
  return {};
}

std::vector<std::string> MeshLibrary::Names() {
  std::vector<std::string> out;
  for (const auto& entry : Meshes()) out.push_back(entry.first);
  return out;
}

void MeshLibrary::ResetToPrimitives() {
  Meshes().clear();
  AddPrimitives(Meshes());
}

}  // namespace engine
