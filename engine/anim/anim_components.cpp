/*
 * Registers Animator by name, with MonoBehaviour as its base type.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/data/reflection.h"

namespace engine {

void RegisterAnimComponents() {
  RegisterComponent<Animator, MonoBehaviour>("Animator");
}

}  // namespace engine
