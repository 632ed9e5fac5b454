/*
 * Reads the palette asset from JSON, checking each field's presence and type before using it and
 * stopping at the first bad entry with an error that names its index.
 */
#include "src/menus/ColorPalette.h"

#include <nlohmann/json.hpp>

namespace ZEB {
namespace {

// Leaves out untouched unless the value is a string that FromHex accepts.
bool ReadColor(const nlohmann::json& j, engine::Color& out) {
  if (!j.is_string()) return false;
  auto c = engine::Color::FromHex(j.get<std::string>());
  if (!c) return false;
  out = *c;
  return true;
}

}  // namespace

bool ColorPalette::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!json.is_object() || !json.contains("entries") || !json["entries"].is_array()) {
    error = "the palette needs a list 'entries'";
    return false;
  }
  // Old entries go only once the outer shape is valid. A bad entry 2 then returns false with
  // entries 0 and 1 already in the list.
  entries.clear();
  for (std::size_t i = 0; i < json["entries"].size(); ++i) {
    const auto& e = json["entries"][i];
    const std::string where = "entries[" + std::to_string(i) + "]";
    ColorParams p;
    engine::Color top, bottom;
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
      error = where + ".name must be a text";
      return false;
    }
    p.name = e["name"].get<std::string>();
    if (!e.contains("color") || !ReadColor(e["color"], p.color)) {
      error = where + ".color must be a colour \"#rrggbb\"";
      return false;
    }
    if (!e.contains("skyTop") || !ReadColor(e["skyTop"], top) || !e.contains("skyBottom") ||
        !ReadColor(e["skyBottom"], bottom)) {
      error = where + ".skyTop and .skyBottom must be colours \"#rrggbb\"";
      return false;
    }
    // Built while p.name is still intact, as p is moved into the list next; the name "Dawn" gives
    // "Sky_Dawn".
    p.skyBox = engine::Material::Sky("Sky_" + p.name, top, bottom);
    entries.push_back(std::move(p));
  }
  return true;
}

}  // namespace ZEB
