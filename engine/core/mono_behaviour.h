#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace engine {

// Base of game behaviours: per-frame and physics-step hooks, pause and quit notifications, trigger
// messages, routines and named delayed calls. Only the steps a type overrides are scheduled.
class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;

  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Runs the routine at once up to its first wait, then from the frame loop. Refused (logged) while
  // the object is inactive. Routines end when the object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Named calls on game time. A period of zero or less makes InvokeRepeating call once.
  void Invoke(std::string name, double delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, double delaySeconds, double periodSeconds, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Calls a named operation registered with RegisterOperation (used by animation clip events).
  // Returns false when this behaviour has no such operation.
  bool SendMessage(std::string_view operation);

 protected:
  void RegisterOperation(std::string name, std::function<void()> fn);

 private:
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace engine
