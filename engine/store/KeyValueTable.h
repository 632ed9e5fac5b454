#pragma once
// A table of typed values by key in the shared store database: rows of key, type name and
// value, one row per key. The preference store and the save store each keep one (their own
// table, so their keys never meet); they decide which types they hold and how a value reads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StoreStatement;

class KeyValueTable {
 public:
  struct Value {
    std::string type;
    int sqlType = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL...
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
  };

  explicit KeyValueTable(std::string name);

  // The row of `key`, or none; a failed read is logged with `what`.
  std::optional<Value> Read(std::string_view key, std::string_view what) const;
  // Stores a value under `key` with its type name; `bindValue` binds it as parameter 3 (left
  // unbound, the value is NULL). False, and logged with `what`, when it did not reach the file.
  bool Write(std::string_view key, std::string_view type, const std::function<void(StoreStatement&)>& bindValue,
             std::string_view what) const;
  void Delete(std::string_view key, std::string_view what) const;

  // A stored value that no longer reads as its type: the row is copied whole into the table
  // "damaged_values" (with the time and this table's name), then replaced by what `bindValue`
  // binds as parameter 3 (what could be recovered from it) or, without one, removed; both in
  // one transaction. False, and nothing changed, when the copy could not be made.
  bool KeepAsideAndReplace(std::string_view key, const Value& damaged,
                           const std::function<void(StoreStatement&)>& bindValue) const;
  static constexpr const char* kDamagedValuesTable = "damaged_values";
  // KeepAsideAndReplace with one warning, begun with `owner` ("Save store"), naming the key,
  // the value as it was, what takes its place (`recovered`: what still reads of it, bound by
  // `bindValue`; none: the key is removed and the default is used) and where the copy is.
  void SalvageUnreadable(std::string_view owner, std::string_view key, const Value& damaged,
                         const std::optional<std::string>& recovered,
                         const std::function<void(StoreStatement&)>& bindValue) const;
  void DeleteAll(std::string_view what) const;

 private:
  // The row's name for the database's notes of reads and writes: "<table>/<key>".
  std::string Id(std::string_view key) const;

  std::string name_;
  std::string schema_;
};

}  // namespace engine
