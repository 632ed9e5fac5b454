#pragma once
// The 32 layers of scene objects, by number (0..31) and by name, and masks of several layers.
// Names are project settings: they hold for the whole process. Layers 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are named from the start.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr int kIgnoreRaycastLayer = 2;
  // What ray casts look at unless told otherwise: every layer but "Ignore Raycast".
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a layer (an empty name clears it). Refuses, with an error entry in the log, a layer
  // outside 0..31 or a name another layer already has.
  static bool SetLayerName(int layer, std::string_view name);
  // The mask of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

  static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u; }
};

}  // namespace engine
