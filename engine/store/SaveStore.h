#pragma once
// The save store: an int or a list of ints under a key, loaded with a default while the key is
// absent. Each save stores the whole value at once and is committed before it returns. It lives
// in the shared store database, in a table of its own.
#include <string_view>
#include <vector>

namespace engine {

class SaveStore {
 public:
  // A value stored under the other type loads as the default (with a warning) and is left as it
  // is. A value of the right type that no longer reads (a byte changed, a number where a list
  // belongs) is kept whole in the table "damaged_values", and the numbers that still read in it
  // take its place (none: the key is removed) and are loaded; one warning says so.
  static int LoadInt(std::string_view key, int defaultValue);
  static std::vector<int> LoadIntList(std::string_view key, const std::vector<int>& defaultValue);

  // False (and an error logged) when the write did not reach the database.
  static bool SaveInt(std::string_view key, int value);
  static bool SaveIntList(std::string_view key, const std::vector<int>& value);

  // Appends `value` to the list stored under `key` unless it holds it already, the read and
  // the write in one transaction, so that another game's addition in between is never lost.
  // Returns the list as it now stands (read anew, whatever was in memory before).
  static std::vector<int> AddToIntList(std::string_view key, const std::vector<int>& defaultValue, int value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace engine
