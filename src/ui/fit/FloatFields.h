#pragma once
// The float fields of the screen fitting's data assets: each one present must be a number.
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace KW {

inline bool ReadFloatFields(const nlohmann::json& json, std::initializer_list<std::pair<const char*, float*>> fields,
                            std::string& error) {
  for (const auto& [name, out] : fields) {
    if (!json.contains(name)) continue;
    if (!json[name].is_number()) {
      error = std::string("field '") + name + "' must be a number";
      return false;
    }
    *out = json[name].get<float>();
  }
  return true;
}

}  // namespace KW
