#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

template <class T>
class Fields;

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component {
 public:
  static void Reflect(Fields<MeshFilter>& f);

  // Designer field: a MeshLibrary mesh by name ("Cube", "Sphere", ... or one code registered). It is
  // looked up when the filter wakes and whenever the mesh is read after the name changed; an unknown
  // name is logged as an error and leaves the filter without a mesh. SetSharedMesh writes the library
  // name of the mesh it is given ("" for a mesh of its own), so copies made by Instantiate find the
  // same mesh.
  std::string meshName;
  // Sets the name and looks the mesh up now.
  void SetMeshName(std::string name);

  // The mesh as set, possibly shared with other filters; nullptr when none.
  const std::shared_ptr<Mesh>& sharedMesh() const;
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own mesh: on first use a copy of the shared mesh (or a new empty mesh) replaces it, so
  // that changing it never changes another filter's geometry. Later calls return the same copy until
  // SetSharedMesh. The reference lives as long as the filter holds the mesh. `meshName` keeps naming
  // the mesh the copy was taken from.
  Mesh& mesh();
  // Makes `mesh` this filter's own (no copy is taken on the next mesh()); clears `meshName`.
  void SetMesh(std::shared_ptr<Mesh> mesh);

  // Whether the mesh is this filter's own (mesh() or SetMesh): code may reshape it in place.
  bool ownsMesh() const { return ownsMesh_; }

  void Awake() override { ResolveMeshName(); }

 private:
  void ResolveMeshName() const;
  // The renderer beside it learns that what it draws may have another box.
  void Changed() const;
  // Records meshName as the name mesh_ stands for, without a look-up.
  void RememberName() const;
  std::string_view ResolvedName() const;
  // Resolved lazily from const readers, so a filter read before it wakes still shows its named mesh.
  mutable std::shared_ptr<Mesh> mesh_;
  // The name mesh_ was looked up under. A filter usually wakes in play (a part first shown), so a name
  // that fits is kept in place and waking takes nothing from the heap; a longer one goes to longName_.
  static constexpr size_t kShortName = 47;
  mutable std::array<char, kShortName> shortName_{};
  mutable uint8_t shortLength_ = 0;
  mutable bool nameIsLong_ = false;
  mutable std::string longName_;
  mutable bool ownsMesh_ = false;
};

}  // namespace engine
