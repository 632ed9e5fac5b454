#pragma once
// The canvas scaler settings that several canvases share, a data asset.
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "src/framework/Bases.h"

namespace KW {

class CanvasScalerObject : public MirafuAsset {
 public:
  glm::vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

}  // namespace KW
