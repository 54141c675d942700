#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The current world's preferences: 32-bit integers, floats and strings by key (WorldPreferences).
// Reads come from memory; writes are visible at once and reach the file at the end of the frame, at
// pause, at quit and on Save(). A key written as one kind and read as another gives the default.
class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits every pending change now. False when the file could not be written (they stay pending and
  // the next commit retries); true in memory-only mode.
  static bool Save();
};

}  // namespace engine
