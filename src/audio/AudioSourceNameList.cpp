/*
 * Reads sound descriptions from JSON, all or nothing: the old entries go first, and a failure
 * leaves descMap empty with the cause in error.
 */
#include "src/audio/AudioSourceNameList.h"

#include <nlohmann/json.hpp>

namespace KW {

bool AudioSourceNameList::Deserialize(const nlohmann::json& json, std::string& error) {
  descMap.clear();
  if (!json.is_object()) {
    error = "the list must be an object";
    return false;
  }
  auto it = json.find("descMap");
  // A missing descMap is a valid, empty list.
  if (it == json.end()) return true;
  if (!it->is_object()) {
    error = "descMap: must be an object of texts";
    return false;
  }
  for (const auto& [key, value] : it->items()) {
    if (!value.is_string()) {
      error = "descMap." + key + ": must be a text";
      descMap.clear();
      return false;
    }
    descMap[key] = value.get<std::string>();
  }
  return true;
}

}  // namespace KW
