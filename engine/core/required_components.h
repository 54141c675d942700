#pragma once
// Components a component type cannot work without. The type names them:
//
//   class SplineRenderer : public engine::MonoBehaviour {
//    public:
//     using RequiredComponents = engine::Requires<engine::MeshFilter, engine::MeshRenderer>;
//   };
//
// AddComponent<SplineRenderer>() (and adding it by name) first adds each listed type the object does not
// have yet, in the order listed. A scene or prefab file must list them itself: loading one where a
// required component is missing is refused with an error naming the object and the missing type.
#include <string>
#include <typeinfo>

namespace engine {

class GameObject;

template <class... C>
struct Requires {};

namespace core_detail {

template <class List>
struct RequiredList;

template <>
struct RequiredList<Requires<>> {
  static void Add(GameObject&) {}
  static const std::type_info* Missing(const GameObject&) { return nullptr; }
};

}  // namespace core_detail

// Adds what T requires and `object` lacks. Defined in game_object.h, once GameObject is complete.
template <class T>
void AddRequiredComponents(GameObject& object);

// The registered name (or the C++ name) of the first type T requires that `object` lacks; empty if none.
template <class T>
std::string MissingRequiredComponent(const GameObject& object);

}  // namespace engine
