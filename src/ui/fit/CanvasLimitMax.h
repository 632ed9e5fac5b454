#pragma once
// Caps of the tall-screen margins (CanvasLimitter), a data asset: negative means no cap.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "src/framework/Bases.h"

namespace KW {

class CanvasLimitMax : public MirafuAsset {
 public:
  float top = -1, bottom = -1, left = -1, right = -1;  // negative: no cap
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

}  // namespace KW
