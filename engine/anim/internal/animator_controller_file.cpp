#include "engine/anim/internal/animator_controller_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Carries the location of the first fault up to Parse, which logs it once with the file name.
struct ControllerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ControllerError(where + ": " + what);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string RequireString(const Json& object, const char* key, const std::string& where) {
  const Json* v = Member(object, key);
  if (!v) Fail(where, std::string("missing \"") + key + "\"");
  if (!v->is_string()) Fail(where + "." + key, "must be a string");
  return v->get<std::string>();
}

std::string OptionalString(const Json& object, const char* key, const std::string& where, std::string fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (!v->is_string()) Fail(where + "." + key, "must be a string");
  return v->get<std::string>();
}

float OptionalNumber(const Json& object, const char* key, const std::string& where, float fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(where + "." + key, "must be a number");
  float f = v->get<float>();
  if (!std::isfinite(f)) Fail(where + "." + key, "must be a finite number");
  return f;
}

bool OptionalBool(const Json& object, const char* key, const std::string& where, bool fallback) {
  const Json* v = Member(object, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(where + "." + key, "must be true or false");
  return v->get<bool>();
}

const Json& OptionalArray(const Json& object, const char* key, const std::string& where) {
  static const Json empty = Json::array();
  const Json* v = Member(object, key);
  if (!v) return empty;
  if (!v->is_array()) Fail(where + "." + key, "must be an array");
  return *v;
}

void RequireObject(const Json& v, const std::string& where) {
  if (!v.is_object()) Fail(where, "must be an object");
}

Vector3 ReadVector3(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(where, "must be an array of three numbers");
  Vector3 out(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) Fail(where, "must be finite");
  return out;
}

AnimatorParameterType ReadParameterType(const std::string& type, const std::string& where) {
  if (type == "bool") return AnimatorParameterType::Bool;
  if (type == "float") return AnimatorParameterType::Float;
  if (type == "int") return AnimatorParameterType::Int;
  if (type == "trigger") return AnimatorParameterType::Trigger;
  Fail(where, "unknown type " + Quoted(type) + " (bool, float, int or trigger)");
}

void ReadParameters(const Json& root, AnimatorController& c) {
  const Json& list = OptionalArray(root, "parameters", "controller");
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = "parameters[" + std::to_string(i) + "]";
    RequireObject(list[i], where);
    AnimatorParameterDefinition p;
    p.name = RequireString(list[i], "name", where);
    where += " " + Quoted(p.name);
    if (c.FindParameter(p.name) >= 0) Fail(where, "a parameter of this name is already declared");
    p.type = ReadParameterType(RequireString(list[i], "type", where), where + ".type");
    if (const Json* d = Member(list[i], "default")) {
      switch (p.type) {
        case AnimatorParameterType::Bool:
          p.defaultBool = OptionalBool(list[i], "default", where, false);
          break;
        case AnimatorParameterType::Float:
          p.defaultFloat = OptionalNumber(list[i], "default", where, 0);
          break;
        case AnimatorParameterType::Int:
          if (!d->is_number_integer()) Fail(where + ".default", "must be an integer");
          p.defaultInt = d->get<int>();
          break;
        case AnimatorParameterType::Trigger:
          Fail(where + ".default", "a trigger has no default (it always starts unset)");
      }
    }
    c.parameters.push_back(std::move(p));
  }
}

AnimatedProperty ReadProperty(const std::string& name, const std::string& where) {
  if (name == "position") return AnimatedProperty::Position;
  if (name == "rotation") return AnimatedProperty::Rotation;
  if (name == "scale") return AnimatedProperty::Scale;
  Fail(where, "unknown property " + Quoted(name) + " (position, rotation or scale)");
}

TransformCurve ReadCurve(const Json& j, const std::string& where, float& lastTime) {
  RequireObject(j, where);
  TransformCurve curve;
  curve.path = OptionalString(j, "path", where, "");
  curve.property = ReadProperty(RequireString(j, "property", where), where + ".property");
  const Json& keys = OptionalArray(j, "keys", where);
  if (keys.empty()) Fail(where + ".keys", "needs at least one key");
  float previous = -1;
  for (size_t k = 0; k < keys.size(); ++k) {
    std::string kw = where + ".keys[" + std::to_string(k) + "]";
    RequireObject(keys[k], kw);
    float t = OptionalNumber(keys[k], "time", kw, -1);
    if (!Member(keys[k], "time")) Fail(kw, "missing \"time\"");
    if (t < 0) Fail(kw + ".time", "must not be negative");
    if (t <= previous) Fail(kw + ".time", "keys must be in increasing time order");
    previous = t;
    const Json* value = Member(keys[k], "value");
    if (!value) Fail(kw, "missing \"value\"");
    Vector3 v = ReadVector3(*value, kw + ".value");
    if (curve.property == AnimatedProperty::Rotation) curve.rotationKeys.push_back({t, Euler(v)});
    else curve.vectorKeys.push_back({t, v});
    lastTime = std::max(lastTime, t);
  }
  return curve;
}

void ReadClips(const Json& root, AnimatorController& c) {
  const Json& list = OptionalArray(root, "clips", "controller");
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = "clips[" + std::to_string(i) + "]";
    RequireObject(list[i], where);
    AnimationClipDefinition clip;
    clip.name = RequireString(list[i], "name", where);
    where += " " + Quoted(clip.name);
    if (c.FindClip(clip.name) >= 0) Fail(where, "a clip of this name is already declared");
    clip.loop = OptionalBool(list[i], "loop", where, true);
    float last = 0;
    const Json& curves = OptionalArray(list[i], "curves", where);
    for (size_t k = 0; k < curves.size(); ++k)
      clip.curves.push_back(ReadCurve(curves[k], where + ".curves[" + std::to_string(k) + "]", last));
    const Json& events = OptionalArray(list[i], "events", where);
    for (size_t k = 0; k < events.size(); ++k) {
      std::string ew = where + ".events[" + std::to_string(k) + "]";
      RequireObject(events[k], ew);
      AnimationEventDefinition e;
      if (!Member(events[k], "time")) Fail(ew, "missing \"time\"");
      e.time = OptionalNumber(events[k], "time", ew, 0);
      if (e.time < 0) Fail(ew + ".time", "must not be negative");
      e.function = RequireString(events[k], "function", ew);
      if (e.function.empty()) Fail(ew + ".function", "must name an operation");
      last = std::max(last, e.time);
      clip.events.push_back(std::move(e));
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    clip.length = OptionalNumber(list[i], "length", where, last);
    if (clip.length < last) Fail(where + ".length", "is shorter than its last key or event");
    if (clip.length <= 0 && !clip.events.empty()) Fail(where + ".length", "a clip with events needs a length above 0");
    c.clips.push_back(std::move(clip));
  }
}

int FindState(const AnimatorLayerDefinition& layer, std::string_view name) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

ConditionMode ReadMode(const std::string& mode, AnimatorParameterType type, const std::string& where) {
  bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  auto need = [&](bool ok, const char* kinds) {
    if (!ok) Fail(where, "mode " + Quoted(mode) + " does not apply to this parameter (use it with " + kinds + ")");
  };
  if (mode == "if") return need(flag, "bool or trigger"), ConditionMode::If;
  if (mode == "ifNot") return need(type == AnimatorParameterType::Bool, "bool"), ConditionMode::IfNot;
  if (mode == "greater") return need(!flag, "float or int"), ConditionMode::Greater;
  if (mode == "less") return need(!flag, "float or int"), ConditionMode::Less;
  if (mode == "equals") return need(type == AnimatorParameterType::Int, "int"), ConditionMode::Equals;
  if (mode == "notEqual") return need(type == AnimatorParameterType::Int, "int"), ConditionMode::NotEqual;
  Fail(where, "unknown mode " + Quoted(mode) + " (if, ifNot, greater, less, equals, notEqual)");
}

AnimatorTransition ReadTransition(const Json& j, const AnimatorLayerDefinition& layer, const AnimatorController& c,
                                  const std::string& where) {
  RequireObject(j, where);
  AnimatorTransition t;
  std::string from = RequireString(j, "from", where);
  if (from == "*") {
    t.from = AnimatorTransition::kAnyState;
  } else {
    t.from = FindState(layer, from);
    if (t.from < 0) Fail(where + ".from", "state " + Quoted(from) + " not found in this layer");
  }
  std::string to = RequireString(j, "to", where);
  t.to = FindState(layer, to);
  if (t.to < 0) Fail(where + ".to", "state " + Quoted(to) + " not found in this layer");
  t.exitTime = OptionalNumber(j, "exitTime", where, -1);
  t.toSelf = OptionalBool(j, "toSelf", where, false);
  const Json& conditions = OptionalArray(j, "conditions", where);
  for (size_t k = 0; k < conditions.size(); ++k) {
    std::string cw = where + ".conditions[" + std::to_string(k) + "]";
    RequireObject(conditions[k], cw);
    AnimatorCondition cond;
    std::string name = RequireString(conditions[k], "parameter", cw);
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) Fail(cw + ".parameter", "parameter " + Quoted(name) + " is not declared");
    cond.mode = ReadMode(RequireString(conditions[k], "mode", cw), c.parameters[cond.parameter].type, cw + ".mode");
    cond.threshold = OptionalNumber(conditions[k], "threshold", cw, 0);
    t.conditions.push_back(cond);
  }
  return t;
}

void ReadLayers(const Json& root, AnimatorController& c) {
  const Json& list = OptionalArray(root, "layers", "controller");
  if (list.empty()) Fail("layers", "a controller needs at least one layer");
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = "layers[" + std::to_string(i) + "]";
    RequireObject(list[i], where);
    AnimatorLayerDefinition layer;
    layer.name = RequireString(list[i], "name", where);
    where += " " + Quoted(layer.name);
    for (const auto& other : c.layers)
      if (other.name == layer.name) Fail(where, "a layer of this name is already declared");
    layer.defaultWeight = OptionalNumber(list[i], "weight", where, 1);
    if (layer.defaultWeight < 0 || layer.defaultWeight > 1) Fail(where + ".weight", "must be between 0 and 1");
    const Json& states = OptionalArray(list[i], "states", where);
    if (states.empty()) Fail(where + ".states", "a layer needs at least one state");
    for (size_t k = 0; k < states.size(); ++k) {
      std::string sw = where + ".states[" + std::to_string(k) + "]";
      RequireObject(states[k], sw);
      AnimatorStateDefinition s;
      s.name = RequireString(states[k], "name", sw);
      sw += " " + Quoted(s.name);
      if (FindState(layer, s.name) >= 0) Fail(sw, "a state of this name is already declared in this layer");
      if (s.name == "*") Fail(sw + ".name", "\"*\" is reserved for any-state transitions");
      std::string clip = OptionalString(states[k], "clip", sw, "");
      if (!clip.empty()) {
        s.clip = c.FindClip(clip);
        if (s.clip < 0) Fail(sw + ".clip", "clip " + Quoted(clip) + " not found");
      }
      s.speed = OptionalNumber(states[k], "speed", sw, 1);
      if (s.speed < 0) Fail(sw + ".speed", "must not be negative");
      layer.states.push_back(std::move(s));
    }
    std::string first = OptionalString(list[i], "defaultState", where, layer.states[0].name);
    layer.defaultState = FindState(layer, first);
    if (layer.defaultState < 0) Fail(where + ".defaultState", "state " + Quoted(first) + " not found in this layer");
    const Json& transitions = OptionalArray(list[i], "transitions", where);
    std::vector<AnimatorTransition> any, fromState;
    for (size_t k = 0; k < transitions.size(); ++k) {
      AnimatorTransition t = ReadTransition(transitions[k], layer, c, where + ".transitions[" + std::to_string(k) + "]");
      (t.from == AnimatorTransition::kAnyState ? any : fromState).push_back(std::move(t));
    }
    layer.transitions = std::move(any);
    for (auto& t : fromState) layer.transitions.push_back(std::move(t));
    c.layers.push_back(std::move(layer));
  }
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text, std::string_view source) {
  auto controller = std::make_shared<AnimatorController>();
  controller->source = std::string(source);
  try {
    Json root = Json::parse(text.begin(), text.end());
    RequireObject(root, "controller");
    ReadParameters(root, *controller);
    ReadClips(root, *controller);
    ReadLayers(root, *controller);
  } catch (const Json::parse_error& e) {
    Log::Error("Animator controller " + std::string(source) + " is not valid JSON: " + e.what());
    return nullptr;
  } catch (const std::exception& e) {
    Log::Error("Animator controller " + std::string(source) + " refused: " + e.what());
    return nullptr;
  }
  return controller;
}

std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Animator controller " + path + " cannot be read (missing file?)");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseAnimatorController(text.str(), path);
}

}  // namespace engine
