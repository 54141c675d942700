#pragma once
#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace engine {

class GameObject;
class Transform;

// Built-in shapes, centred on the origin, with normals and uvs:
// - Cube: 1 unit on each side (24 vertices, hard edges).
// - Sphere: diameter 1.
// - Capsule: radius 0.5, 2 units tall along y (half spheres at y = ±0.5).
// - Cylinder: radius 0.5, 2 units tall along y, with caps.
// - Plane: 10 × 10 units in the x–z plane, facing +y, 10 × 10 cells.
// - Quad: 1 × 1 unit in the x–y plane, facing −z (toward a camera that looks along +z).
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// A new mesh of the shape, free to change.
std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type);
// One mesh per shape shared by every CreatePrimitive object (MeshFilter::mesh() copies before changes).
const std::shared_ptr<Mesh>& SharedPrimitiveMesh(PrimitiveType type);

// A new object with a MeshFilter (the shared shape) and a MeshRenderer (a default lit white material),
// a root of the active scene or a child of `parent`. It has no collider: add one from physics if needed.
GameObject& CreatePrimitive(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);

}  // namespace engine
