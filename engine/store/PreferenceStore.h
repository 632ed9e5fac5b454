#pragma once
// The preference store: int, float and string values by key, read with a default while a key
// is absent. Kept in the shared store database; each write is committed before it returns, so
// Save() has nothing left to do and exists for callers that flush by habit.
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // A value stored under another type (or out of range) reads as the default, with a warning.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // False (and an error logged) when the write did not reach the database.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);

  // Adds one to the int under `key` (absent: 0), the read and the write in one transaction, so
  // that two games counting at once lose no count. A count stops at the largest int.
  static bool IncreaseInt(std::string_view key);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save() {}
};

}  // namespace engine
