// Contents, each part under its "// --- <part> ---" banner:
//   sampling helpers
//   set-up: fields, controller, binding
//   a frame: transitions, pose, events
//   parameters
//   layers and states

#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/animator_controller_library.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"

namespace engine {
// --- sampling helpers ---
namespace {

// The name getters return a reference, so their empty answer needs a string that outlives the
// call.
const std::string kEmpty;

// Walks up the parents and puts each name in front, giving for example Root/Arm/Hand for log
// messages.
std::string ObjectPath(const GameObject& g) {
  std::string path = g.name();
  for (const GameObject* p = g.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Linear between keys, held before the first and after the last.
template <class Key, class Mix>
auto Sample(const std::vector<Key>& keys, float t, Mix mix) {
  // Needs at least one key. The two end checks leave t strictly between the first and last key, so
  // the search below stops inside the vector.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (keys[i].time < t) ++i;
  // Here a.time < t <= b.time, so the divisor is above zero even when keys share a time. With keys
  // at 0, 1 and 3 and t = 1.5, i is 2 and the mix factor is 0.25.
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  return mix(a.value, b.value, (t - a.time) / (b.time - a.time));
}

// Playing time → time inside the clip.
float ClipTime(const AnimationClipDefinition& clip, double time) {
  // At time 5 a looping 2 s clip gives 1 s, and one that does not loop stays at its end, 2 s. A
  // zero length must leave here, as fmod by 0 gives NaN.
  if (clip.length <= 0) return 0;
  if (!clip.loop) return static_cast<float>(std::min(time, static_cast<double>(clip.length)));
  return static_cast<float>(std::fmod(time, static_cast<double>(clip.length)));
}

}  // namespace

// --- set-up: fields, controller, binding ---
void Animator::Reflect(Fields<Animator>& f) {
  f.Field("controllerName", &Animator::controllerName).Field("speed", &Animator::speed);
}

void Animator::Awake() {
  // A controller set from code before Awake wins over controllerName.
  if (!controller_ && !controllerName.empty()) {
    auto loaded = AnimatorControllerLibrary::Get(controllerName);
    if (!loaded) Log::Error("Animator on " + Quoted(ObjectPath(gameObject())) + " has no usable controller " +
                            Quoted(controllerName) + " and stays idle");
    // A failed load passes null, which empties the run-time state and makes Update return at once.
    SetController(std::move(loaded));
  }
}

// Starts playback afresh: parameters at their defaults, each layer in its default state at time 0,
// and missing-handler reports allowed again. The vectors filled here run parallel to the
// controller's own lists, so one index serves both.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  parameters_.clear();
  layers_.clear();
  events_.clear();
  if (!controller_) {
    bindings_.clear();
    curveBindings_.clear();
    return;
  }
  for (const auto& p : controller_->parameters) {
    // Only a Bool takes its default flag; a trigger starts unset.
    parameters_.push_back({p.type, p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool});
  }
  for (const auto& l : controller_->layers) layers_.push_back({l.defaultWeight, l.defaultState, 0, 0});
  for (const auto& clip : controller_->clips) events_.emplace_back(clip.events.size());
  Rebind();
}

// Gives each curve a slot in bindings_, with one slot per pair of transform and property, so clips
// and layers that drive the same property meet in the same slot. The local values the targets have
// at the time of the call become the bound pose that WritePose starts from.
void Animator::Rebind() {
  bindings_.clear();
  curveBindings_.clear();
  if (!controller_) return;
  for (const auto& clip : controller_->clips) {
    std::vector<int>& slots = curveBindings_.emplace_back();
    for (size_t c = 0; c < clip.curves.size(); ++c) {
      const TransformCurve& curve = clip.curves[c];
      Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
      if (!target) {
        Log::Error("Animator on " + Quoted(ObjectPath(gameObject())) + ": controller " + controller_->source +
                   " clip " + Quoted(clip.name) + " curves[" + std::to_string(c) + "]: child path " +
                   Quoted(curve.path) + " not found; that curve is skipped");
        // The placeholder keeps the slots in step with clip.curves; WritePose skips negative ones.
        slots.push_back(-1);
        continue;
      }
      int found = -1;
      for (size_t b = 0; b < bindings_.size(); ++b)
        if (bindings_[b].target.get() == target && bindings_[b].property == curve.property) found = static_cast<int>(b);
      if (found < 0) {
        Binding b;
        b.target = Ref<Transform>(target);
        b.property = curve.property;
        // Both bound values are filled whatever the property is; WritePose applies just the one
        // that the property selects.
        b.boundVector = curve.property == AnimatedProperty::Scale ? target->localScale() : target->localPosition();
        b.boundRotation = target->localRotation();
        found = static_cast<int>(bindings_.size());
        bindings_.push_back(b);
      }
      slots.push_back(found);
    }
  }
}

// --- a frame: transitions, pose, events ---
void Animator::Update() {
  if (!controller_) return;
  // A negative speed counts as 0, so the animator stands still instead of playing backwards.
  double dt = static_cast<double>(Time::deltaTime()) * std::max(0.0f, speed);
  // Events run game code that may read the pose, so the whole step is taken before any event fires.
  for (int l = 0; l < layerCount(); ++l) {
    // Transitions come before the time step: a state entered now starts with stepFrom 0, so an
    // event at time 0 falls inside its first step.
    ChooseState(l);
    LayerState& layer = layers_[l];
    layer.stepFrom = layer.time;
    layer.time += dt * controller_->layers[l].states[layer.state].speed;
  }
  WritePose();
  // False means that a handler destroyed this animator or swapped its controller, so no member may
  // be touched after it.
  for (int l = 0; l < layerCount(); ++l)
    if (!FireEvents(l, layers_[l].stepFrom, layers_[l].time)) return;
}

// All conditions must hold, and a transition without conditions passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const ParameterValue& p = parameters_[c.parameter];
    // Greater and Less work on either number type, with an Int widened to float; the equality
    // modes below read the int alone.
    float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = p.b; break;
      case ConditionMode::IfNot: holds = !p.b; break;
      case ConditionMode::Greater: holds = value > c.threshold; break;
      case ConditionMode::Less: holds = value < c.threshold; break;
      // The threshold loses its fraction, so 2.7 compares as 2.
      case ConditionMode::Equals: holds = p.i == static_cast<int>(c.threshold); break;
      case ConditionMode::NotEqual: holds = p.i != static_cast<int>(c.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes the first transition in list order that passes, and at most one per layer and call, so the
// order in the controller is the priority.
void Animator::ChooseState(int l) {
  LayerState& layer = layers_[l];
  for (const auto& t : controller_->layers[l].transitions) {
    if (t.from != AnimatorTransition::kAnyState && t.from != layer.state) continue;
    // Without toSelf, an any-state transition whose conditions stay true would restart its own
    // target on each frame.
    if (t.from == AnimatorTransition::kAnyState && t.to == layer.state && !t.toSelf) continue;
    // A negative exitTime means no wait. The normalized time is not wrapped at loops, so 0.75 on a
    // 2 s clip holds from 1.5 s onwards, later loops included. A state without a clip reports 0
    // and never reaches a positive exitTime.
    if (t.exitTime >= 0 && GetCurrentStateNormalizedTime(l) < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    // Triggers are used up only when the transition is taken. Layers share the parameters and
    // choose in order, so a trigger spent by layer 0 is already unset when layer 1 chooses.
    for (const auto& c : t.conditions)
      if (parameters_[c.parameter].type == AnimatorParameterType::Trigger) parameters_[c.parameter].b = false;
    layer.state = t.to;
    layer.time = 0;
    return;
  }
}

void Animator::WritePose() {
  if (bindings_.empty()) return;
  // Each pass starts from the bound pose, so a property that no active clip drives returns to it
  // instead of keeping its last animated value.
  for (auto& b : bindings_) {
    b.vector = b.boundVector;
    b.rotation = b.boundRotation;
  }
  // Later layers blend over the result of earlier ones. If layer 0 at weight 1 sets x to 10 and
  // layer 1 at weight 0.25 samples 2, x becomes 8.
  for (int l = 0; l < layerCount(); ++l) {
    const LayerState& layer = layers_[l];
    int clipIndex = controller_->layers[l].states[layer.state].clip;
    if (layer.weight <= 0 || clipIndex < 0) continue;
    const AnimationClipDefinition& clip = controller_->clips[clipIndex];
    float t = ClipTime(clip, layer.time);
    for (size_t c = 0; c < clip.curves.size(); ++c) {
      int slot = curveBindings_[clipIndex][c];
      if (slot < 0) continue;
      Binding& b = bindings_[slot];
      const TransformCurve& curve = clip.curves[c];
      if (curve.property == AnimatedProperty::Rotation) {
        Quaternion q = Sample(curve.rotationKeys, t, [](const Quaternion& a, const Quaternion& z, float f) {
          return Slerp(a, z, f);
        });
        b.rotation = layer.weight >= 1 ? q : Slerp(b.rotation, q, layer.weight);
      } else {
        Vector3 v = Sample(curve.vectorKeys, t, [](const Vector3& a, const Vector3& z, float f) { return Lerp(a, z, f); });
        b.vector = Lerp(b.vector, v, layer.weight);
      }
    }
  }
  // Targets are written once, after all layers have been mixed, so a transform never holds a
  // half-blended value.
  for (auto& b : bindings_) {
    Transform* target = b.target.get();
    // The target may have been destroyed since Rebind.
    if (!target) continue;
    switch (b.property) {
      case AnimatedProperty::Position: target->SetLocalPosition(b.vector); break;
      case AnimatedProperty::Scale: target->SetLocalScale(b.vector); break;
      case AnimatedProperty::Rotation: target->SetLocalRotation(b.rotation); break;
    }
  }
}

// Fires the clip's events that lie in the step and returns false when the caller must stop at
// once. A layer with no weight fires nothing, just as it adds nothing to the pose.
bool Animator::FireEvents(int l, double from, double to) {
  const LayerState& layer = layers_[l];
  int clipIndex = controller_->layers[l].states[layer.state].clip;
  if (layer.weight <= 0 || clipIndex < 0 || to <= from) return true;
  const AnimationClipDefinition& clip = controller_->clips[clipIndex];
  if (clip.events.empty() || clip.length <= 0) return true;
  double length = clip.length;
  // An event at time e fires for every loop k whose e + k·length lies in [from, to).
  double firstLoop = std::floor(from / length);
  // Without looping only round 0 exists, so once from has passed the end, firstLoop is at least 1
  // and nothing fires. For a looping 2 s clip with an event at 0.5, a step from 3.9 to 4.6 tries
  // rounds 1 and 2, at 2.5 and 4.5, and fires the second.
  double lastLoop = clip.loop ? std::floor(to / length) : 0;
  // A frame longer than many loops of a very short clip fires at most this many rounds.
  constexpr double kMaxLoopsPerStep = 64;
  lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerStep);
  for (double k = firstLoop; k <= lastLoop; ++k) {
    for (size_t e = 0; e < clip.events.size(); ++e) {
      double at = clip.events[e].time + k * length;
      if (at < from || at >= to) continue;
      // After false, clip and layer may refer to storage that is gone. A handler that calls Play
      // does not end the loop: clipIndex, from and to were fixed beforehand.
      if (!Fire(clipIndex, static_cast<int>(e))) return false;
    }
  }
  return true;
}

bool Animator::Fire(int clipIndex, int eventIndex) {
  const AnimationEventDefinition& event = controller_->clips[clipIndex].events[eventIndex];
  // The receivers are gathered as Refs first, because a handler may add or destroy components,
  // which would upset a walk over the live list.
  receivers_.clear();
  for (const auto& c : gameObject().components())
    if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) receivers_.emplace_back(b);
  Ref<Animator> self(this);
  // Keep the controller alive while game code runs: a handler may swap it.
  std::shared_ptr<const AnimatorController> keep = controller_;
  bool handled = false;
  for (size_t i = 0; i < receivers_.size(); ++i) {
    MonoBehaviour* receiver = receivers_[i].get();
    if (receiver && receiver->SendMessage(event.function)) handled = true;
    // Must come before the loop reads receivers_ again, since the handler may have destroyed this
    // animator and its members.
    if (!self) return false;
  }
  // After a swap, events_ is laid out for the new controller and these indices no longer apply to
  // it.
  if (keep != controller_) return false;
  EventState& state = events_[clipIndex][eventIndex];
  // Reported once per event until SetController rebuilds events_; a looping clip would otherwise
  // log on every round.
  if (!handled && !state.reportedMissing) {
    state.reportedMissing = true;
    char time[32];
    std::snprintf(time, sizeof time, "%g", static_cast<double>(event.time));
    std::string object = Quoted(ObjectPath(gameObject()));
    Log::Error("Animator on " + object + ": clip " + Quoted(controller_->clips[clipIndex].name) + " event at " +
               time + " s calls " + Quoted(event.function) + ", which no behaviour on " + object + " has");
  }
  return true;
}

// --- parameters ---
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  // Returns the index of a parameter that may be used as the given type, or -1 after a warning,
  // which the setters ignore and the getters turn into false or 0.
  if (!controller_) {
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::Warning("Animator on " + Quoted(ObjectPath(gameObject())) + " has no controller; parameter " +
                   Quoted(name) + " ignored");
    }
    return -1;
  }
  int index = controller_->FindParameter(name);
  if (index < 0) {
    Warn("parameter", name, "does not exist");
    return -1;
  }
  bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  AnimatorParameterType actual = parameters_[index].type;
  bool actualFlag = actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger;
  // Bools and triggers read alike; a float may not be set as an int or the other way round.
  if (actual != type && !(flag && actualFlag && type == AnimatorParameterType::Bool)) {
    Warn("parameter", name, "has another type");
    return -1;
  }
  return index;
}

void Animator::Warn(const char* kind, std::string_view name, std::string_view what) const {
  // One warning per kind and name, whatever the text in what, so a call repeated on each frame
  // does not flood the log. SetController does not clear this list.
  for (const auto& [k, n] : warned_)
    if (k == kind && n == name) return;
  warned_.emplace_back(kind, std::string(name));
  std::string controller = controller_ ? " (controller " + controller_->source + ")" : " (no controller)";
  Log::Warning("Animator on " + Quoted(ObjectPath(gameObject())) + ": " + kind + " " + Quoted(name) + " " +
               std::string(what) + controller);
}

// Logs nothing, so callers can probe for optional parameters.
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

void Animator::SetBool(std::string_view name, bool value) {
  int i = Parameter(name, AnimatorParameterType::Bool);
  // Parameter lets a trigger through for reading, so writing needs its own type check.
  if (i >= 0 && parameters_[i].type == AnimatorParameterType::Bool) parameters_[i].b = value;
  else if (i >= 0) Warn("parameter", name, "is a trigger (use SetTrigger)");
}
bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Bool);
  return i >= 0 && parameters_[i].b;
}
void Animator::SetFloat(std::string_view name, float value) {
  int i = Parameter(name, AnimatorParameterType::Float);
  if (i >= 0) parameters_[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Float);
  return i >= 0 ? parameters_[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  int i = Parameter(name, AnimatorParameterType::Int);
  if (i >= 0) parameters_[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Int);
  return i >= 0 ? parameters_[i].i : 0;
}
void Animator::SetTrigger(std::string_view name) {
  int i = Parameter(name, AnimatorParameterType::Trigger);
  // Stays set until a transition that tests it is taken or ResetTrigger is called.
  if (i >= 0) parameters_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  int i = Parameter(name, AnimatorParameterType::Trigger);
  if (i >= 0) parameters_[i].b = false;
}

// --- layers and states ---
bool Animator::LayerValid(int layer) const {
  // Callers use controller_ without a check once this returns true, so layerCount() must be 0
  // while there is no controller.
  if (layer >= 0 && layer < layerCount()) return true;
  char index[16];
  // Warn remembers names, so the index becomes text and each bad index is reported once.
  std::snprintf(index, sizeof index, "%d", layer);
  Warn("layer", index, "is out of range");
  return false;
}

// An unknown name gives -1 without a warning; of two layers with the same name, the first wins.
int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::GetLayerName(int layer) const {
  return LayerValid(layer) ? controller_->layers[layer].name : kEmpty;
}

float Animator::GetLayerWeight(int layer) const { return LayerValid(layer) ? layers_[layer].weight : 0.0f; }

void Animator::SetLayerWeight(int layer, float weight) {
  if (!LayerValid(layer)) return;
  // clamp would let NaN through, and the pose would then be blended with it.
  layers_[layer].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
  return LayerValid(layer) ? controller_->layers[layer].states[layers_[layer].state].name : kEmpty;
}

bool Animator::IsInState(int layer, std::string_view stateName) const {
  return LayerValid(layer) && controller_->layers[layer].states[layers_[layer].state].name == stateName;
}

double Animator::GetCurrentStateTime(int layer) const { return LayerValid(layer) ? layers_[layer].time : 0.0; }

// Counts whole loops too: 5 s into a 2 s clip gives 2.5. A state without a clip, or with a clip of
// no length, gives 0.
double Animator::GetCurrentStateNormalizedTime(int layer) const {
  if (!LayerValid(layer)) return 0;
  int clip = controller_->layers[layer].states[layers_[layer].state].clip;
  if (clip < 0 || controller_->clips[clip].length <= 0) return 0;
  return layers_[layer].time / controller_->clips[clip].length;
}

// Jumps to the state without checking transitions, and restarts it if it is already current. The
// pose follows at the next Update, whose transitions are tried first and may leave the state
// again.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!LayerValid(layer)) return;
  const auto& states = controller_->layers[layer].states;
  for (size_t s = 0; s < states.size(); ++s) {
    if (states[s].name != stateName) continue;
    layers_[layer].state = static_cast<int>(s);
    double length = states[s].clip >= 0 ? controller_->clips[states[s].clip].length : 0;
    // 0.5 on a 2 s clip starts at 1 s. The next step begins there, so events before that point do
    // not fire in this pass.
    layers_[layer].time = std::max(0.0f, normalizedTime) * length;
    return;
  }
  Warn("state", stateName, "is not a state of layer " + Quoted(controller_->layers[layer].name));
}

}  // namespace engine
