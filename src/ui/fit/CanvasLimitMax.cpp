/*
 * Passes each cap's address with its JSON name to a shared reader and returns that reader's
 * result.
 */
#include "src/ui/fit/CanvasLimitMax.h"

#include <nlohmann/json.hpp>

#include "src/ui/fit/FloatFields.h"

namespace KW {

bool CanvasLimitMax::Deserialize(const nlohmann::json& json, std::string& error) {
  return ReadFloatFields(json, {{"top", &top}, {"bottom", &bottom}, {"left", &left}, {"right", &right}}, error);
}

}  // namespace KW
