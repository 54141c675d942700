#pragma once
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace engine {

// Loads another scene when it starts: lets a start-up scene that holds nothing else hand over to the
// scene a designer names, with no code of its own.
class LoadSceneOnStart : public MonoBehaviour {
 public:
  std::string sceneName;
  bool additive = false;

  void Start() override;
  static void Reflect(Fields<LoadSceneOnStart>& f);
};

}  // namespace engine
