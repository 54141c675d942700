#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

// Reads a glTF 2.0 model (.gltf with its buffers embedded or beside it, or .glb) into one mesh: every
// triangle primitive of the default scene's nodes, placed by the node transforms, merged. POSITION is
// required; NORMAL, COLOR_0 and TEXCOORD_0 are taken when present (normals are recalculated when
// missing). glTF's right-handed axes become the engine's left-handed ones by mirroring x (a model's
// front, +z, stays its front, and its triangles keep their front faces). COLOR_0 is linear in
// glTF; the mesh gets it in sRGB, as every colour of the engine is authored.
// On failure: nullptr, and `error` names the file and what in it is wrong.
std::shared_ptr<Mesh> LoadModelFile(const std::filesystem::path& file, std::string& error);

// The model a MeshLibrary name stands for: "models/ice_crystal" -> "ice_crystal", read from
// <content>/models/ice_crystal.gltf. "" when the name is not of that form or its model name is not
// plain (no folders, no "..").
std::string ModelNameOf(std::string_view meshName);

}  // namespace engine
