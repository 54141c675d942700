#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/mono_behaviour.h"

namespace engine {

template <class T>
class Fields;

// Plays an AnimatorController on its object: parameters choose each layer's state through the
// controller's transitions, each state's clip moves Transforms under the object, and clip events call
// named operations (MonoBehaviour::RegisterOperation) on the behaviours of the animator's own object.
//
// Each Update, per layer in order: at most one transition (any-state ones first, then those of the
// current state, in file order; the triggers it tested are consumed), then the state's time advances
// by game time × speed × state speed, and the pose is written. Then the events passed during this
// step fire, layer by layer, in time order — only for layers whose weight is above 0. A looping clip
// fires each event once per loop; an event at time 0 fires when the state is entered and at each
// wrap. Time keeps running on a layer of weight 0, so a layer that fades back in is in phase.
//
// Pose: each animated property starts from the value it had when the animator bound to the hierarchy
// and each layer with weight w > 0 blends its clip's value over the layers below it by w (override
// blending). Properties that the current states do not animate go back to their bound value.
// Transitions switch at once (no cross-fade).
class Animator : public MonoBehaviour {
 public:
  static void Reflect(Fields<Animator>& f);  // "controllerName", "speed"

  // Designer field: controller loaded at Awake through AnimatorControllerLibrary (a plain file name
  // under content/animators, without ".json"). Set it before the object first becomes active (scene
  // files do); ignored when SetController was called first.
  std::string controllerName;
  float speed = 1;  // multiplies game time; negative counts as 0

  void Awake() override;
  void Update() override;

  // Replaces the controller: parameters take their defaults, layers their default states and
  // weights, and the animator binds to its hierarchy. nullptr leaves the animator idle.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // Looks the clip paths up again (after the hierarchy under the object changed); logs paths not found.
  void Rebind();

  // Parameters by name. An unknown name or a parameter of another type is logged once per name and
  // the call does nothing (getters return false / 0).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Layers by index (0 is the base layer). Weights are in [0, 1] (values outside are clamped, NaN
  // counts as 0); an index out of range is logged and reads as 0.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when there is no such layer
  const std::string& GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Current state of a layer. Names are the controller's; "" for a bad layer index.
  const std::string& GetCurrentStateName(int layer) const;
  bool IsInState(int layer, std::string_view stateName) const;
  // Seconds since the state was entered (game time × speeds), not wrapped by loops.
  double GetCurrentStateTime(int layer) const;
  // State time over clip length: 2.5 is half way through the third loop. 0 for a state without clip.
  double GetCurrentStateNormalizedTime(int layer) const;
  // Enters a state now, from `normalizedTime` (no events are fired for the part skipped).
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

 private:
  struct ParameterValue {
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    float weight = 1;
    int state = 0;
    double time = 0;
    double stepFrom = 0;  // time before this Update's advance
  };
  // One animated property of one Transform, shared by every curve of every clip that animates it.
  struct Binding {
    Ref<Transform> target;
    AnimatedProperty property = AnimatedProperty::Position;
    Vector3 boundVector{0.0f};
    Quaternion boundRotation{1, 0, 0, 0};
    Vector3 vector{0.0f};
    Quaternion rotation{1, 0, 0, 0};
  };
  struct EventState {
    bool reportedMissing = false;
  };

  int Parameter(std::string_view name, AnimatorParameterType type) const;
  void Warn(const char* kind, std::string_view name, std::string_view what) const;
  bool LayerValid(int layer) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ChooseState(int layer);
  void WritePose();
  // False when firing destroyed this animator.
  bool FireEvents(int layer, double from, double to);
  bool Fire(int clip, int event);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> parameters_;
  std::vector<LayerState> layers_;
  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> curveBindings_;  // per clip, per curve: binding index or -1
  std::vector<std::vector<EventState>> events_;  // per clip, per event
  std::vector<Ref<MonoBehaviour>> receivers_;    // reused snapshot of the object's behaviours
  mutable std::vector<std::pair<std::string, std::string>> warned_;  // (kind, name) logged once
  mutable bool warnedNoController_ = false;
};

}  // namespace engine
