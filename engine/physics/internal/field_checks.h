#pragma once
// How physics components check the numbers designers and code give them: a value that breaks its rule
// is logged with the component and field it belongs to and replaced, so a bad scene file still plays.
// Internal to engine/physics.
#include <span>
#include <string>

#include "engine/data/reflection.h"

namespace engine {

class Component;

enum class FieldRule {
  kFinite,
  kPositive,     // finite and above 0
  kZeroOrMore,   // finite and not below 0
  kUnitInterval  // finite, 0 to 1
};

bool Meets(float value, FieldRule rule);

// "%g" of a value, the way field errors print numbers.
std::string FieldNumber(float value);

// "<type> on '<object>'", or "(no object)" before the component is attached.
std::string DescribeOn(const char* type, const Component& owner);

// The value when it meets the rule; otherwise logs "<type> on '<object>': <field> must be <rule>, got
// <value>; using <fallback>" and returns the fallback. Names the owner only when something is wrong.
float CheckedField(const char* type, const Component& owner, const char* field, float value, FieldRule rule,
                   float fallback);

// A float designer field with its rule: where it is, and the setter that logs and replaces a value that
// breaks the rule. A component lists its checked fields once, for Reflect and for OnEnable.
template <class T>
struct CheckedFloat {
  const char* name;
  float T::*member;
  FieldRule rule;
  void (T::*set)(float);
};

// The fields as designer fields, in the order given.
template <class T>
void ReflectCheckedFields(Fields<T>& f, std::span<const CheckedFloat<T>> fields) {
  for (const CheckedFloat<T>& c : fields) f.Field(c.name, c.member);
}

// Runs the setter on each field whose value (written directly, e.g. by a content file) breaks its
// rule, so a bad value is logged and replaced before the component enters physics.
template <class T>
void RecheckFields(T& owner, std::span<const CheckedFloat<T>> fields) {
  for (const CheckedFloat<T>& c : fields)
    if (!Meets(owner.*c.member, c.rule)) (owner.*c.set)(owner.*c.member);
}

}  // namespace engine
