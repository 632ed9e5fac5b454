/*
 * Loads a creation source's numbers from JSON and looks up its texts by pKey, so pKey must be set
 * before TranslateTexts runs.
 */
#include "src/ui/anim/Creation.h"

#include <nlohmann/json.hpp>

#include "engine/core/CsFormat.h"
#include "src/util/Util.h"

namespace KW {

void CreationSource::TranslateTexts(const std::string& key) {
  // The number is padded with zeros: key "item" with pKey 42 asks for "item/00042/name".
  title_ = Util::Translate(engine::CsFormat::Format("{0}/{1:00000}/name", key, pKey));
  desc_ = Util::Translate(engine::CsFormat::Format("{0}/{1:00000}/desc", key, pKey));
}

bool CreationSource::Deserialize(const nlohmann::json& json, std::string& error) {
  for (const auto& [field, target] : {std::pair<const char*, int*>{"pKey", &pKey},
                                      {"mainId", &mainId},
                                      {"subId", &subId},
                                      {"rarity", &rarity},
                                      {"priorityInCatalog", &priorityInCatalog}}) {
    // An absent field keeps its value, and an error further on does not undo fields already
    // stored.
    if (!json.contains(field)) continue;
    if (!json[field].is_number_integer()) {
      error = std::string(field) + " must be a whole number";
      return false;
    }
    *target = json[field].get<int>();
  }
  if (json.contains("publishLevel")) {
    // The cast to the enum checks nothing itself, so a value such as 5 has to be refused here.
    if (!json["publishLevel"].is_number_integer() || json["publishLevel"].get<int>() < 0 ||
        json["publishLevel"].get<int>() > 4) {
      error = "publishLevel must be a whole number from 0 to 4";
      return false;
    }
    publishLevel = static_cast<PublishLevel>(json["publishLevel"].get<int>());
  }
  return true;
}

}  // namespace KW
