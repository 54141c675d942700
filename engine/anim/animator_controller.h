#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// An animator controller as read from a content file (format: engine/anim/README.md; reader:
// internal/animator_controller_file.h, by name: animator_controller_library.h). Immutable once
// loaded and shared by every Animator that uses it; all cross references are resolved to indices, so
// a loaded controller names no missing state, clip or parameter.

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameterDefinition {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;  // Float
  int defaultInt = 0;      // Int
  bool defaultBool = false;  // Bool (a trigger always starts unset)
};

enum class AnimatedProperty { Position, Rotation, Scale };  // local values of the target Transform

struct Vector3Key {
  float time = 0;  // seconds from the clip start
  Vector3 value{0.0f};
};
struct RotationKey {
  float time = 0;
  Quaternion value{1, 0, 0, 0};  // written as Euler degrees in the file
};

// One animated property of one Transform under the animator's object.
struct TransformCurve {
  std::string path;  // Transform::Find path from the animator's object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Vector3Key> vectorKeys;      // Position and Scale, sorted by time
  std::vector<RotationKey> rotationKeys;   // Rotation, sorted by time
};

// Calls the operation `function` on the behaviours of the animator's object when playback passes `time`.
struct AnimationEventDefinition {
  float time = 0;  // seconds, 0 ≤ time ≤ clip length
  std::string function;
};

struct AnimationClipDefinition {
  std::string name;
  float length = 0;  // seconds; the last key or event time unless the file says more
  bool loop = true;
  std::vector<TransformCurve> curves;
  std::vector<AnimationEventDefinition> events;  // sorted by time
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index in the layer, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold; none means "always" (use exitTime)
  float exitTime = -1;  // normalized playing time the source state must reach first; < 0: none
  bool toSelf = false;  // an any-state transition may restart the state it points at
};

struct AnimatorStateDefinition {
  std::string name;
  int clip = -1;  // index into clips, -1 for a state without motion
  float speed = 1;
};

struct AnimatorLayerDefinition {
  std::string name;
  float defaultWeight = 1;  // 0..1
  int defaultState = 0;
  std::vector<AnimatorStateDefinition> states;
  std::vector<AnimatorTransition> transitions;  // checked in file order, any-state ones first
};

struct AnimatorController {
  std::string source;  // the file it came from, for messages
  std::vector<AnimatorParameterDefinition> parameters;
  std::vector<AnimationClipDefinition> clips;
  std::vector<AnimatorLayerDefinition> layers;

  int FindParameter(std::string_view name) const;
  int FindClip(std::string_view name) const;
};

}  // namespace engine
