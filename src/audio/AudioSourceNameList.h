#pragma once
// Authoring aids: a list of sound keys with descriptions, and a field marker that lets the
// editing tool offer a play button. Nothing reads them while the game runs.
#include <map>
#include <string>

#include "src/framework/Bases.h"

namespace KW {

class AudioSourceNameList : public MirafuAsset {
 public:
  std::map<std::string, std::string> descMap;  // sound key -> description
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

struct ExamplePlayAudioAttribute {};

}  // namespace KW
