#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

// Meshes by name, so content files can give a MeshFilter its mesh as a string ("meshName": "Cube").
// The primitive shapes are there from the start under "Cube", "Sphere", "Capsule", "Cylinder",
// "Plane" and "Quad" (the same meshes SharedPrimitiveMesh gives). Models in content are there under
// "models/<name>", read from <content>/models/<name>.gltf when first asked for (model_file.h). Code registers its own meshes at
// start-up, before the content that names them is woken. Process-wide; a registered mesh lives until
// it is replaced or the library is reset.
class MeshLibrary {
 public:
  // Adds or replaces the mesh under `name`. Refused (logged, false) for an empty name or no mesh.
  static bool Register(std::string name, std::shared_ptr<Mesh> mesh);
  // The mesh, or nullptr when nothing has that name.
  static std::shared_ptr<Mesh> Get(std::string_view name);
  // The name `mesh` is registered under, or "" (the first match in name order).
  static std::string NameOf(const Mesh* mesh);
  static std::vector<std::string> Names();
  // Drops the meshes code registered (tests); the primitives stay.
  static void ResetToPrimitives();
};

}  // namespace engine
