/*
 * Translates between layer numbers, names and bit masks over one process-wide name table. Lookups
 * scan the table linearly, and SetLayerName keeps non-empty names unique so that a name leads to
 * one layer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  // Built on the first call, so static initializers elsewhere can use it whatever their order.
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings; without this check an empty name would find layer 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
  }
  // An empty name yields -1 here, so several layers can be cleared, and giving a layer its present
  // name again passes too.
  const int holder = NameToLayer(name);
  if (holder >= 0 && holder != layer) {
    Log::Error("LayerMask.SetLayerName: the name '" + std::string(name) + "' already belongs to layer " +
               std::to_string(holder));
    return false;
  }
  Names()[static_cast<std::size_t>(layer)] = std::string(name);
  return true;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // "Default" and "Water" give 1 | 16 = 17; an unknown name becomes Bit(-1), which is 0.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace engine
