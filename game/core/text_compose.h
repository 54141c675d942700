#pragma once
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// Texts composed in a kept string: once the string has grown to the longest text it held, composing
// another allocates nothing (std::to_string and operator+ make a fresh string every time).

namespace frostpick::TextCompose {

inline void AppendDecimal(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// `prefix` + a + "/" + b, e.g. "BUILD\n120/400".
inline void WriteRatio(std::string& out, std::string_view prefix, int64_t a, int64_t b) {
  out.assign(prefix);
  AppendDecimal(out, a);
  out += '/';
  AppendDecimal(out, b);
}

// The composed text as a fresh string, for the string properties that share a writer.
template <class Writer>
std::string Composed(Writer&& write) {
  std::string text;
  write(text);
  return text;
}

}  // namespace frostpick::TextCompose
