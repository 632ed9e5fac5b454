/*
 * Resolves a canvas's stored id to a sorting order through one table asset, loaded on first use.
 * The table has a list below the default order of 0 and a list above it, and an entry's place in
 * its list decides its order. Loading ends by renumbering both lists, so positions and ids, not
 * stored orders, are what counts. CanvasSortOrder then adds its own offset and writes the sum to
 * the Canvas.
 */
#include "src/ui/CanvasSortOrder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace KW {

// Stands for id 0 and is the answer for an id the table does not know.
const NamedSortOrder NamedSortOrder::DEFAULT{0, "DEFAULT", 0};

CanvasSortOrderSO* CanvasSortOrderSO::Ins() {
  // A failed load leaves the cache empty, so the next call tries again and callers must handle
  // null.
  if (!_Ins) _Ins = engine::Resources::Load<CanvasSortOrderSO>(RESOURCE_NAME);
  return _Ins.get();
}

// A missing table throws, while an unknown id quietly gives DEFAULT.
NamedSortOrder CanvasSortOrderSO::Get(std::int32_t hashId) {
  const CanvasSortOrderSO* so = Ins();
  if (!so) throw std::runtime_error("the canvas sort order table \"CanvasSortOrderSO\" is missing");
  for (const auto& e : so->listPlus)
    if (e.id == hashId) return e;
  for (const auto& e : so->listMinus)
    if (e.id == hashId) return e;
  return NamedSortOrder::DEFAULT;
}

// Runs from the lowest order to the highest: minus entries, the default, plus entries. Labels look
// like "(-010010) name" only if wider than six; at this width they read "(-10010) name" and
// "(+10000) name". Without a table only the default is listed.
std::vector<std::pair<std::string, std::int32_t>> CanvasSortOrderSO::SortOrderList() {
  std::vector<std::pair<std::string, std::int32_t>> out;
  const CanvasSortOrderSO* so = Ins();
  if (so)
    for (const auto& e : so->listMinus) out.emplace_back(fmt::format("({:06}) {}", e.sortOrder, e.name), e.id);
  out.emplace_back("(______) " + NamedSortOrder::DEFAULT.name, 0);
  if (so)
    for (const auto& e : so->listPlus) out.emplace_back(fmt::format("(+{:05}) {}", e.sortOrder, e.name), e.id);
  return out;
}

// Renumbers by position in steps of 10, which leaves room for a canvas's own offset between
// neighbours.
void CanvasSortOrderSO::OnValueChange() {
  const int n = static_cast<int>(listMinus.size());
  for (int i = 0; i < n; ++i) {
    auto& e = listMinus[static_cast<std::size_t>(i)];
    // An id that is already set is kept, because canvases refer to entries by id; moving an entry
    // changes its order only.
    if (e.id == 0) e.id = DecideId();
    // The last entry lies nearest the default: three entries get -10030, -10020 and -10010.
    e.sortOrder = -10000 - 10 * (n - i);
  }
  for (std::size_t i = 0; i < listPlus.size(); ++i) {
    auto& e = listPlus[i];
    if (e.id == 0) e.id = DecideId();
    // The first entry gets 10000, the second 10010.
    e.sortOrder = 10000 + 10 * static_cast<int>(i);
  }
}

// Draws random ids until one is free in both lists. 0 is refused because it means both "no id yet"
// and the default.
std::int32_t CanvasSortOrderSO::DecideId() const {
  auto taken = [this](std::int32_t v) {
    if (v == 0 || v == NamedSortOrder::DEFAULT.id) return true;
    for (const auto* list : {&listMinus, &listPlus})
      for (const auto& e : *list)
        if (e.id == v) return true;
    return false;
  };
  std::int32_t v;
  do {
    v = engine::Random::Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  } while (taken(v));
  return v;
}

bool CanvasSortOrderSO::Deserialize(const nlohmann::json& json, std::string& error) {
  auto read = [&](const char* field, std::vector<NamedSortOrder>& out) {
    // Cleared first, so a field absent from the JSON leaves an empty list.
    out.clear();
    if (!json.contains(field)) return true;
    const auto& arr = json[field];
    if (!arr.is_array()) {
      error = std::string("field '") + field + "' must be a list";
      return false;
    }
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const auto& e = arr[i];
      const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("id") ||
          !e["id"].is_number_integer()) {
        error = where + " must have a text 'name' and an integer 'id'";
        return false;
      }
      NamedSortOrder o;
      o.name = e["name"].get<std::string>();
      o.id = e["id"].get<std::int32_t>();
      // The type is checked, but the value is replaced when OnValueChange renumbers the lists.
      if (e.contains("sortOrder")) {
        if (!e["sortOrder"].is_number_integer()) {
          error = where + ".sortOrder must be an integer";
          return false;
        }
        o.sortOrder = e["sortOrder"].get<std::int32_t>();
      }
      out.push_back(o);
    }
    return true;
  };
  if (!read("listMinus", listMinus) || !read("listPlus", listPlus)) return false;
  // The orders follow from the positions; ids of 0 get a fresh one.
  OnValueChange();
  return true;
}

// The first match wins, with the plus list searched first. An unknown name or a missing table
// gives 0, the default's id.
std::int32_t CanvasSortOrder::IdOf(const std::string& name) {
  const CanvasSortOrderSO* so = CanvasSortOrderSO::Ins();
  if (!so) return 0;
  for (const auto* list : {&so->listPlus, &so->listMinus})
    for (const auto& e : *list)
      if (e.name == name) return e.id;
  return 0;
}

void CanvasSortOrder::SetCanvas() {
  auto* canvas = GetComponent<engine::ui::Canvas>();
  if (!canvas) return;
  canvas->overrideSorting = true;
  // An entry at 10010 with a `plus` of 3 gives 10013. Get throws here when the table is missing.
  canvas->sortingOrder = CanvasSortOrderSO::Get(id).sortOrder + plus;
}

}  // namespace KW
