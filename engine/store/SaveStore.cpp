/*
 * Loads and saves ints and lists of ints in their own table of the shared store, the lists as JSON
 * text. A load checks the row's type name first: another type gives the default and leaves the row
 * alone, while a value that is damaged under its own type is searched for numbers that still read,
 * and these replace it after the row is kept aside. A load can therefore write to the database.
 * AddToIntList joins a load and a save in one batch.
 */
#include "engine/store/SaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueTable.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {

// A function-local static is made on first use, so the table is ready even when another
// initialiser asks for it early.
const KeyValueTable& SaveTable() {
  static const KeyValueTable table("save_values");
  return table;
}

// Named before the store is first opened, so that a damaged store's saved values come back.
[[maybe_unused]] const KeyValueTable& kSaveTableMade = SaveTable();

std::optional<KeyValueTable::Value> ReadSaved(std::string_view key) {
  return SaveTable().Read(key, "load the saved value \"" + std::string(key) + "\"");
}

void WarnUnreadable(std::string_view key, std::string_view wanted, std::string_view why) {
  Log::Warning("Save store: \"" + std::string(key) + "\" " + std::string(why) + ", not " + std::string(wanted) +
               "; the default is used");
}

bool InIntRange(std::int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// The list as SaveIntList writes it ("[3,1,-2]": no spaces, no leading zeros, ints), read
// without a JSON parser; none for any other text, which the parser then reads or refuses.
std::optional<std::vector<int>> ReadPlainIntList(std::string_view text) {
  // The closing bracket checked here also bounds the loop below: digits stop at it at the latest,
  // so text[at] stays inside the text.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  std::vector<int> list;
  std::size_t at = 1;
  if (text.size() == 2) return list;
  for (;;) {
    const bool negative = text[at] == '-';
    if (negative) ++at;
    const std::size_t first = at;
    std::int64_t value = 0;
    // Stops after 11 digits, one more than an int can have, so `value` cannot overflow and the
    // length test below still sees that the number is too long.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 11)
      value = value * 10 + (text[at++] - '0');
    const std::size_t digits = at - first;
    // Refuses a missing number ("[1,]"), a leading zero ("[01]") and "-0", none of which ListText
    // writes.
    if (digits == 0 || digits > 10 || (text[first] == '0' && (digits > 1 || negative))) return std::nullopt;
    if (negative) value = -value;
    if (!InIntRange(value)) return std::nullopt;
    list.push_back(static_cast<int>(value));
    // The bracket must be the last character: "[1]2]" is refused.
    if (text[at] == ']') return at + 1 == text.size() ? std::optional<std::vector<int>>(std::move(list)) : std::nullopt;
    if (text[at] != ',') return std::nullopt;
    ++at;
  }
}

// The whole numbers that still read in a damaged value's text ("[1,2,3,4,5}" gives 1 to 5): the
// runs of number characters that are an int, in order.
std::vector<int> NumbersIn(std::string_view text) {
  std::vector<int> numbers;
  auto isNumberChar = [](char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
  };
  for (std::size_t at = 0; at < text.size();) {
    if (!isNumberChar(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && isNumberChar(text[end])) ++end;
    const std::string_view run = text.substr(at, end - at);
    at = end;
    // A run counts as a whole or not at all, so "2.5" is dropped and not split into 2 and 5, and
    // "+5" is dropped for its sign. "[1,2.5,x7]" gives 1 and 7. With at most 10 digits left,
    // std::stoll cannot go out of range.
    std::size_t digits = run.front() == '-' ? 1 : 0;
    if (run.size() == digits || run.size() - digits > 10 ||
        run.find_first_not_of("0123456789", digits) != std::string_view::npos)
      continue;
    const long long value = std::stoll(std::string(run));
    if (InIntRange(value)) numbers.push_back(static_cast<int>(value));
  }
  return numbers;
}

// dump() without an indent writes no spaces, the form ReadPlainIntList takes; an empty list gives
// "[]".
std::string ListText(const std::vector<int>& list) { return nlohmann::json(list).dump(); }

// A value whose type is right and whose value does not read (a byte changed, a number where a
// text belongs): it is kept aside whole, and what could be read of it takes its place.
void Salvage(std::string_view key, const KeyValueTable::Value& v, const std::optional<std::string>& recovered,
             const std::function<void(StoreStatement&)>& bind) {
  SaveTable().SalvageUnreadable("Save store", key, v, recovered, bind);
}

// The type names passed here must match those the load functions compare with, or saved values
// would read as the default.
bool WriteSaved(std::string_view key, std::string_view type, const std::function<void(StoreStatement&)>& bindValue) {
  return SaveTable().Write(key, type, bindValue, "save the value \"" + std::string(key) + "\"");
}

}  // namespace

int SaveStore::LoadInt(std::string_view key, int defaultValue) {
  auto v = ReadSaved(key);
  if (!v) return defaultValue;
  if (v->type != "int") {
    WarnUnreadable(key, "an int", "holds a " + v->type);
    return defaultValue;
  }
  if (v->sqlType == SQLITE_INTEGER && InIntRange(v->integer)) return static_cast<int>(v->integer);
  // An integer outside the int range arrives here as its decimal text: 3000000000 is dropped by
  // NumbersIn, so the key is removed and the default returned.
  const std::vector<int> numbers = NumbersIn(v->text);
  // One number alone is taken as the value. "4x2" holds two, and nothing tells which was meant, so
  // neither is used.
  const std::optional<int> recovered = numbers.size() == 1 ? std::optional<int>(numbers[0]) : std::nullopt;
  // The binder's 0 is not written when nothing was recovered, because SalvageUnreadable then drops
  // the binder.
  Salvage(key, *v, recovered ? std::optional<std::string>(std::to_string(*recovered)) : std::nullopt,
          [&](StoreStatement& st) { st.Bind(3, static_cast<std::int64_t>(recovered.value_or(0))); });
  return recovered.value_or(defaultValue);
}

std::vector<int> SaveStore::LoadIntList(std::string_view key, const std::vector<int>& defaultValue) {
  auto v = ReadSaved(key);
  if (!v) return defaultValue;
  if (v->type != "int_list") {
    WarnUnreadable(key, "a list of ints", "holds a " + v->type);
    return defaultValue;
  }
  if (v->sqlType == SQLITE_TEXT) {
    if (std::optional<std::vector<int>> plain = ReadPlainIntList(v->text)) return std::move(*plain);
    // With exceptions off, text that does not parse gives a discarded value, which is not an array
    // and so goes on to the salvage.
    nlohmann::json parsed = nlohmann::json::parse(v->text, nullptr, false);
    std::vector<int> list;
    bool ok = parsed.is_array();
    for (const auto& item : ok ? parsed : nlohmann::json::array()) {
      // The parser keeps non-negative numbers as unsigned, and one above the int64 range would
      // change its value in a signed read, so they are compared unsigned.
      bool fits = item.is_number_unsigned() ? item.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                            : item.is_number_integer() && InIntRange(item.get<std::int64_t>());
      if (!fits) {
        // One item that does not fit sends the whole text to the salvage: "[1,2.5,3]" comes back
        // as 1 and 3.
        ok = false;
        break;
      }
      list.push_back(item.get<int>());
    }
    if (ok) return list;
  }
  // Also reached when the value is not text: a stored integer 7 reads as "7" and becomes the list
  // [7].
  const std::vector<int> numbers = NumbersIn(v->text);
  const std::string text = ListText(numbers);
  Salvage(key, *v, numbers.empty() ? std::nullopt : std::optional<std::string>(text),
          [&](StoreStatement& st) { st.Bind(3, std::string_view(text)); });
  // The default stands only for a value without readable numbers; a stored "[]" has already
  // returned as an empty list.
  return numbers.empty() ? defaultValue : numbers;
}

bool SaveStore::SaveInt(std::string_view key, int value) {
  return WriteSaved(key, "int", [&](StoreStatement& st) { st.Bind(3, static_cast<std::int64_t>(value)); });
}

bool SaveStore::SaveIntList(std::string_view key, const std::vector<int>& value) {
  const std::string text = ListText(value);
  return WriteSaved(key, "int_list", [&](StoreStatement& st) { st.Bind(3, std::string_view(text)); });
}

std::vector<int> SaveStore::AddToIntList(std::string_view key, const std::vector<int>& defaultValue, int value) {
  // Opened before the load, so that no other writer can change the list between the read and the
  // write.
  const StoreBatch update(StoreDatabase::Shared());
  std::vector<int> list = LoadIntList(key, defaultValue);
  // Nothing is written when the value is already there. If the key is absent and the default holds
  // the value, the key stays absent.
  if (std::find(list.begin(), list.end(), value) != list.end()) return list;
  list.push_back(value);
  // Without the write lock the list read may already be out of date: it is not written back.
  if (update.writing()) SaveIntList(key, list);
  // Holds the new value even when it was not written. For an absent key the default is stored
  // along with it: default [1] and value 2 give [1,2].
  return list;
}

// Asks only whether a row exists: one of another type or with a damaged value counts too, and is
// not salvaged here.
bool SaveStore::HasKey(std::string_view key) { return ReadSaved(key).has_value(); }

void SaveStore::DeleteKey(std::string_view key) {
  SaveTable().Delete(key, "delete the saved value \"" + std::string(key) + "\"");
}

void SaveStore::DeleteAll() { SaveTable().DeleteAll("delete every saved value"); }

}  // namespace engine
