/*
 * Turns trigger callbacks into strings and sets up box objects, so that tests can compare whole
 * event sequences. Probes may share one vector, told apart by their labels. The test owns that
 * vector and must keep it alive, or reset the probe's pointer to null, for as long as callbacks
 * can arrive.
 */
#pragma once
// Small builders shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/mono_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine::testing {

inline constexpr int kPlayerLayer = 8;

// Records every trigger message as "<kind> <other object> <other's layer name>".
class TriggerProbe : public MonoBehaviour {
 public:
  std::vector<std::string>* log = nullptr;
  // Put in front of the kind as it stands, so it needs its own trailing space: "site " gives "site
  // enter Ball Default".
  std::string label;
  void OnTriggerEnter(Collider& other) override { Record("enter", other); }
  void OnTriggerStay(Collider& other) override { Record("stay", other); }
  void OnTriggerExit(Collider& other) override { Record("exit", other); }

 private:
  void Record(const char* kind, Collider& other) {
    if (log)
      log->push_back(label + kind + " " + other.gameObject().name() + " " +
                     std::string(Layers::LayerToName(other.gameObject().layer())));
  }
};

inline GameObject& MakeBox(GameObject& g, const Vector3& position, const Vector3& size, bool trigger = false) {
  g.transform().SetPosition(position);
  auto* box = g.AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return g;
}

}  // namespace engine::testing
