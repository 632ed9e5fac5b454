/*
 * Fills the curve assets from JSON, the curve first and then the simple fields. A missing field
 * keeps its value, and the first bad one stops the read with an error, leaving the fields before
 * it already set.
 */
#include "src/ui/anim/AnimationCurveSO.h"

#include <nlohmann/json.hpp>

namespace KW {

namespace {
// No curve in the JSON counts as success. The parser's message goes into inner first, so that the
// field name can be put in front of it.
bool ReadCurve(const nlohmann::json& json, engine::AnimationCurve& out, std::string& error) {
  if (!json.contains("animationCurve")) return true;
  std::string inner;
  if (engine::AnimationCurve::FromJson(json["animationCurve"], out, inner)) return true;
  error = "animationCurve: " + inner;
  return false;
}
}  // namespace

bool AnimationCurveSO::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!ReadCurve(json, animationCurve, error)) return false;
  if (json.contains("isLinear")) {
    if (!json["isLinear"].is_boolean()) {
      error = "isLinear must be true or false";
      return false;
    }
    isLinear = json["isLinear"].get<bool>();
  }
  return true;
}

bool AnimationCurveSO_Color::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!ReadCurve(json, animationCurve, error)) return false;
  if (json.contains("duration")) {
    if (!json["duration"].is_number()) {
      error = "duration must be a number of seconds";
      return false;
    }
    duration = json["duration"].get<float>();
  }
  if (json.contains("color")) {
    // A value that is not text becomes nullopt and so ends in the same error as a bad hex text.
    const auto c = json["color"].is_string() ? engine::Color::FromHex(json["color"].get<std::string>()) : std::nullopt;
    if (!c) {
      error = "color must be a hex text (\"#rrggbb\" or \"#rrggbbaa\")";
      return false;
    }
    _color = *c;
  }
  return true;
}

}  // namespace KW
