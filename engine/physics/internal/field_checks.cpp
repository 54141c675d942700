/*
 * Tests a float against a rule and, when it fails, logs the breach and hands back a fallback.
 * CheckedField calls Meets first and builds its message from the other helpers only on failure, so
 * a good value costs no string work.
 */
#include "engine/physics/internal/field_checks.h"

#include <cmath>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

const char* RuleWords(FieldRule rule) {
  switch (rule) {
    case FieldRule::kFinite: return "finite";
    case FieldRule::kPositive: return "positive";
    case FieldRule::kZeroOrMore: return "zero or more";
    case FieldRule::kUnitInterval: return "in [0, 1]";
  }
  return "valid";
}

}  // namespace

bool Meets(float value, FieldRule rule) {
  // Comes before the rules because infinity would pass the comparisons of kPositive and
  // kZeroOrMore.
  if (!std::isfinite(value)) return false;
  switch (rule) {
    case FieldRule::kFinite: return true;
    case FieldRule::kPositive: return value > 0;
    case FieldRule::kZeroOrMore: return value >= 0;
    case FieldRule::kUnitInterval: return value >= 0 && value <= 1;
  }
  return false;
}

std::string FieldNumber(float value) {
  // By default %g prints at most six significant digits, so even a long result such as
  // -1.17549e-38 fits.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
  return buf;
}

std::string DescribeOn(const char* type, const Component& owner) {
  return std::string(type) + " on '" + (owner.attached() ? owner.gameObject().name() : std::string("(no object)")) +
         "'";
}

float CheckedField(const char* type, const Component& owner, const char* field, float value, FieldRule rule,
                   float fallback) {
  if (Meets(value, rule)) return value;
  Log::Error(DescribeOn(type, owner) + ": " + field + " must be " + RuleWords(rule) + ", got " + FieldNumber(value) +
             "; using " + FieldNumber(fallback));
  return fallback;
}

}  // namespace engine
