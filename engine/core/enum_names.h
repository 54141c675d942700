#pragma once
// Names for the values of an enumeration, so content files may write a value by its name and tools
// and logs may print it. An enumeration opts in with one function beside it, in its own namespace,
// found by argument-dependent lookup:
//
//   enum class Weather : int32_t { SUNNY = 0, SNOW = 10 };
//   inline constexpr engine::EnumValueName kWeatherNames[] = {{0, "SUNNY"}, {10, "SNOW"}};
//   constexpr std::span<const engine::EnumValueName> EnumValueNames(Weather) { return kWeatherNames; }
//
// Content files then take "SNOW" as well as 10 for a Weather field, and refuse any other text or
// number with a message that lists the names. Records (saved progress) keep writing the integer.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

struct EnumValueName {
  int64_t value;
  std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumValueNames(e) } -> std::convertible_to<std::span<const EnumValueName>>;
};

// Every named value of E in the order the enumeration lists them; empty when E names none.
template <class E>
constexpr std::span<const EnumValueName> EnumNames() {
  if constexpr (NamedEnum<E>) return EnumValueNames(E{});
  else return {};
}

// The name of `value`, or "" when it has none.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const EnumValueName& n : EnumNames<E>())
    if (n.value == static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value))) return n.name;
  return {};
}

// The value named `name` (exact, case-sensitive), if E has it.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const EnumValueName& n : EnumNames<E>())
    if (n.name == name) return static_cast<E>(static_cast<std::underlying_type_t<E>>(n.value));
  return std::nullopt;
}

}  // namespace engine
