/*
 * Loads the shared scaler settings, checking the resolution pair by hand and leaving the two
 * single floats to a shared reader.
 */
#include "src/ui/fit/CanvasScalerObject.h"

#include <nlohmann/json.hpp>

#include "src/ui/fit/FloatFields.h"

namespace KW {

bool CanvasScalerObject::Deserialize(const nlohmann::json& json, std::string& error) {
  if (json.contains("referenceResolution")) {
    const auto& r = json["referenceResolution"];
    // The whole pair is checked before storing, so a bad second number cannot leave half a
    // resolution.
    if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number()) {
      error = "field 'referenceResolution' must be [width, height]";
      return false;
    }
    referenceResolution = {r[0].get<float>(), r[1].get<float>()};
  }
  return ReadFloatFields(
      json, {{"matchWidthOrHeight", &matchWidthOrHeight}, {"referencePixelsPerUnit", &referencePixelsPerUnit}}, error);
}

}  // namespace KW
