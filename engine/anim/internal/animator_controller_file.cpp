/*
 * Turns controller JSON into an AnimatorController whose names have all been resolved to indices.
 * Parameters are read first, then clips, then layers, because states look up clips and transition
 * conditions look up parameters; inside a layer, states come before the default state and the
 * transitions for the same reason. Bad content is reported through Fail, which leaves by exception
 * and ends up in ParseAnimatorController, where it becomes one logged error and a null result, so
 * a half-filled controller is dropped. Loading from disk only fetches the bytes and passes the
 * path on as the source name.
 */
#include "engine/anim/internal/animator_controller_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/data/json_fields.h"

namespace engine {
namespace {

using namespace json_fields;

// The match is exact and case-sensitive, so "Bool" is refused. Nothing is returned after Fail
// because Fail does not come back; the other readers here rely on that too.
AnimatorParameterType ReadParameterType(const std::string& type, const std::string& where) {
  if (type == "bool") return AnimatorParameterType::Bool;
  if (type == "float") return AnimatorParameterType::Float;
  if (type == "int") return AnimatorParameterType::Int;
  if (type == "trigger") return AnimatorParameterType::Trigger;
  Fail(where, "unknown type " + Quoted(type) + " (bool, float, int or trigger)");
}

// The duplicate test searches c.parameters, the same list the item callback appends to, so an
// entry is compared with those already accepted.
void ReadParameters(const Json& root, AnimatorController& c) {
  ReadNamedList(
      OptionalArray(root, "parameters", "controller"), "parameters",
      [&](const std::string& name) { return c.FindParameter(name) >= 0; },
      "a parameter of this name is already declared",
      [&](const Json& item, const std::string& where, std::string name) {
        AnimatorParameterDefinition p;
        p.name = std::move(name);
        p.type = ReadParameterType(RequireString(item, "type", where), where + ".type");
        // The type has to be known before the default can be checked. Without a default the
        // definition keeps its own zero or false.
        if (const Json* d = Member(item, "default")) {
          switch (p.type) {
            case AnimatorParameterType::Bool:
              p.defaultBool = OptionalBool(item, "default", where, false);
              break;
            case AnimatorParameterType::Float:
              p.defaultFloat = OptionalNumber(item, "default", where, 0);
              break;
            case AnimatorParameterType::Int:
              // A JSON 3 passes but 3.0 does not, so a fractional default is refused instead of
              // being truncated by get<int>.
              if (!d->is_number_integer()) Fail(where + ".default", "must be an integer");
              p.defaultInt = d->get<int>();
              break;
            case AnimatorParameterType::Trigger:
              Fail(where + ".default", "a trigger has no default (it always starts unset)");
          }
        }
        c.parameters.push_back(std::move(p));
      });
}

AnimatedProperty ReadProperty(const std::string& name, const std::string& where) {
  if (name == "position") return AnimatedProperty::Position;
  if (name == "rotation") return AnimatedProperty::Rotation;
  if (name == "scale") return AnimatedProperty::Scale;
  Fail(where, "unknown property " + Quoted(name) + " (position, rotation or scale)");
}

// `lastTime` is only ever raised, so a caller that passes the same variable for several curves
// ends up with the latest key time among them.
TransformCurve ReadCurve(const Json& j, const std::string& where, float& lastTime) {
  RequireObject(j, where);
  TransformCurve curve;
  curve.path = OptionalString(j, "path", where, "");
  curve.property = ReadProperty(RequireString(j, "property", where), where + ".property");
  const Json& keys = OptionalArray(j, "keys", where);
  if (keys.empty()) Fail(where + ".keys", "needs at least one key");
  // Starting at -1 lets a first key at time 0 through. The comparison below is strict: times 0,
  // 0.5, 0.5 fail at the third key, so no two keys of a curve share a time.
  float previous = -1;
  for (size_t k = 0; k < keys.size(); ++k) {
    std::string kw = where + ".keys[" + std::to_string(k) + "]";
    RequireObject(keys[k], kw);
    // The -1 fallback never reaches the curve: the next line reports a missing time before the
    // negative test could give a misleading message.
    float t = OptionalNumber(keys[k], "time", kw, -1);
    if (!Member(keys[k], "time")) Fail(kw, "missing \"time\"");
    if (t < 0) Fail(kw + ".time", "must not be negative");
    if (t <= previous) Fail(kw + ".time", "keys must be in increasing time order");
    previous = t;
    const Json* value = Member(keys[k], "value");
    if (!value) Fail(kw, "missing \"value\"");
    Vector3 v = ReadVector3(*value, kw + ".value");
    // Only the key list that matches the property is filled. Angles are converted here, once, so
    // the loaded curve holds quaternions.
    if (curve.property == AnimatedProperty::Rotation) curve.rotationKeys.push_back({t, Euler(v)});
    else curve.vectorKeys.push_back({t, v});
    lastTime = std::max(lastTime, t);
  }
  return curve;
}

void ReadClips(const Json& root, AnimatorController& c) {
  ReadNamedList(
      OptionalArray(root, "clips", "controller"), "clips",
      [&](const std::string& name) { return c.FindClip(name) >= 0; },
      "a clip of this name is already declared",
      [&](const Json& item, const std::string& where, std::string name) {
        AnimationClipDefinition clip;
        clip.name = std::move(name);
        clip.loop = OptionalBool(item, "loop", where, true);
        // Collects the latest time over both curves and events; it must be complete before the
        // length is read, since it serves as the default and the lower limit.
        float last = 0;
        const Json& curves = OptionalArray(item, "curves", where);
        for (size_t k = 0; k < curves.size(); ++k)
          clip.curves.push_back(ReadCurve(curves[k], where + ".curves[" + std::to_string(k) + "]", last));
        const Json& events = OptionalArray(item, "events", where);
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
        // Events may be written in any order, unlike keys. The stable sort keeps file order among
        // events at the same time.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        // With the last key at 0.8 and an event at 1.0, an omitted length becomes 1.0, 1.5 is
        // accepted and 0.9 is refused.
        clip.length = OptionalNumber(item, "length", where, last);
        if (clip.length < last) Fail(where + ".length", "is shorter than its last key or event");
        // A clip with a single key at 0 and no events passes with length 0, as a fixed pose. Add
        // an event at 0 and it needs an explicit length.
        if (clip.length <= 0 && !clip.events.empty()) Fail(where + ".length", "a clip with events needs a length above 0");
        c.clips.push_back(std::move(clip));
      });
}

// Names are unique within a layer, so the first match is the only one. The index stays valid
// because states are only appended.
int FindState(const AnimatorLayerDefinition& layer, std::string_view name) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Checks the mode against the parameter's type as well as its spelling: "greater" on a bool,
// "equals" on a float and "ifNot" on a trigger are all refused.
ConditionMode ReadMode(const std::string& mode, AnimatorParameterType type, const std::string& where) {
  bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  auto need = [&](bool ok, const char* kinds) {
    if (!ok) Fail(where, "mode " + Quoted(mode) + " does not apply to this parameter (use it with " + kinds + ")");
  };
  // The comma operator runs the check first and then yields the mode; a failed check throws before
  // any value is returned.
  if (mode == "if") return need(flag, "bool or trigger"), ConditionMode::If;
  if (mode == "ifNot") return need(type == AnimatorParameterType::Bool, "bool"), ConditionMode::IfNot;
  if (mode == "greater") return need(!flag, "float or int"), ConditionMode::Greater;
  if (mode == "less") return need(!flag, "float or int"), ConditionMode::Less;
  if (mode == "equals") return need(type == AnimatorParameterType::Int, "int"), ConditionMode::Equals;
  if (mode == "notEqual") return need(type == AnimatorParameterType::Int, "int"), ConditionMode::NotEqual;
  Fail(where, "unknown mode " + Quoted(mode) + " (if, ifNot, greater, less, equals, notEqual)");
}

// Expects the layer's states and the controller's parameters to be complete, so a transition may
// point at any state of its layer, wherever that state stands in the list.
AnimatorTransition ReadTransition(const Json& j, const AnimatorLayerDefinition& layer, const AnimatorController& c,
                                  const std::string& where) {
  RequireObject(j, where);
  AnimatorTransition t;
  std::string from = RequireString(j, "from", where);
  // No state can be hidden by this test, because ReadStates refuses the name "*".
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
    // Read for every mode; when omitted, "greater" compares against 0.
    cond.threshold = OptionalNumber(conditions[k], "threshold", cw, 0);
    t.conditions.push_back(cond);
  }
  return t;
}

// Appends straight into `layer` so that FindState sees the earlier states. Two layers may use the
// same state name.
void ReadStates(const Json& states, const std::string& at, const AnimatorController& c,
                AnimatorLayerDefinition& layer) {
  ReadNamedList(
      states, at, [&](const std::string& name) { return FindState(layer, name) >= 0; },
      "a state of this name is already declared in this layer",
      [&](const Json& item, const std::string& where, std::string name) {
        AnimatorStateDefinition s;
        s.name = std::move(name);
        if (s.name == "*") Fail(where + ".name", "\"*\" is reserved for any-state transitions");
        std::string clip = OptionalString(item, "clip", where, "");
        // An empty clip name is treated like an absent one: the index stays -1 and the state has
        // no motion.
        if (!clip.empty()) {
          s.clip = c.FindClip(clip);
          if (s.clip < 0) Fail(where + ".clip", "clip " + Quoted(clip) + " not found");
        }
        s.speed = OptionalNumber(item, "speed", where, 1);
        // Zero is allowed and holds the state's time still.
        if (s.speed < 0) Fail(where + ".speed", "must not be negative");
        layer.states.push_back(std::move(s));
      });
}

void ReadLayers(const Json& root, AnimatorController& c) {
  const Json& list = OptionalArray(root, "layers", "controller");
  if (list.empty()) Fail("layers", "a controller needs at least one layer");
  auto declared = [&](const std::string& name) {
    for (const auto& other : c.layers)
      if (other.name == name) return true;
    return false;
  };
  auto read = [&](const Json& item, const std::string& where, std::string name) {
    AnimatorLayerDefinition layer;
    layer.name = std::move(name);
    layer.defaultWeight = OptionalNumber(item, "weight", where, 1);
    if (layer.defaultWeight < 0 || layer.defaultWeight > 1) Fail(where + ".weight", "must be between 0 and 1");
    const Json& states = OptionalArray(item, "states", where);
    if (states.empty()) Fail(where + ".states", "a layer needs at least one state");
    ReadStates(states, where + ".states", c, layer);
    // Reading states[0] relies on the empty check above. Without "defaultState" the first state
    // listed is used.
    std::string first = OptionalString(item, "defaultState", where, layer.states[0].name);
    layer.defaultState = FindState(layer, first);
    if (layer.defaultState < 0) Fail(where + ".defaultState", "state " + Quoted(first) + " not found in this layer");
    const Json& transitions = OptionalArray(item, "transitions", where);
    // Splits the list so any-state transitions come first while each group keeps its file order: A
    // to B, * to C, B to A, * to D is stored as * to C, * to D, A to B, B to A.
    std::vector<AnimatorTransition> any, fromState;
    for (size_t k = 0; k < transitions.size(); ++k) {
      AnimatorTransition t = ReadTransition(transitions[k], layer, c, where + ".transitions[" + std::to_string(k) + "]");
      (t.from == AnimatorTransition::kAnyState ? any : fromState).push_back(std::move(t));
    }
    layer.transitions = std::move(any);
    for (auto& t : fromState) layer.transitions.push_back(std::move(t));
    c.layers.push_back(std::move(layer));
  };
  ReadNamedList(list, "layers", declared, "a layer of this name is already declared", read);
}

}  // namespace

// The parse_error handler has to come first, since that type also derives from std::exception and
// would otherwise be logged as refused content.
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

// An empty file opens normally and is then reported by the parser as invalid JSON. The temporary
// from text.str() lives until the call returns, which is as long as the view of it is used.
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
