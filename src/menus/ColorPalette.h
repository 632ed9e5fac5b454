#pragma once
// The palette asset ("palettes/ColorParams"): entries of name, sky top and bottom, colour.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Resources.h"
#include "engine/render/Material.h"

namespace ZEB {

// One entry of the palette: the background page's sky, the stage page's colour.
struct ColorParams {
  std::string name;
  engine::MaterialPtr skyBox;
  engine::Color color;
};

class ColorPalette : public engine::Asset {
 public:
  static constexpr const char* RESOURCE_NAME = "palettes/ColorParams";
  std::vector<ColorParams> entries;
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

}  // namespace ZEB
