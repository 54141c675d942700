#pragma once
// How physics components check the numbers designers and code give them: a value that breaks its rule
// is logged with the component and field it belongs to and replaced, so a bad scene file still plays.
// Internal to engine/physics.
#include <string>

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

}  // namespace engine
