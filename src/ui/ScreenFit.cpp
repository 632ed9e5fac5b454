/*
 * Applies screen size and shared data assets to canvas components as they wake. Loading goes
 * through ReadFloats, margins go from Margins to a rect's offsets, and scaler settings are copied
 * from their asset. Screen size is read only when SetLimit runs, so a later size change needs
 * another call to it.
 */
#include "src/ui/ScreenFit.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "src/util/UtilObject.h"

namespace KW {
namespace {

// Absent fields keep their current values. Values are stored as the list is walked, so an error in
// a later field leaves earlier ones already changed.
bool ReadFloats(const nlohmann::json& json, std::initializer_list<std::pair<const char*, float*>> fields,
                std::string& error) {
  for (const auto& [name, out] : fields) {
    if (!json.contains(name)) continue;
    if (!json[name].is_number()) {
      error = std::string("field '") + name + "' must be a number";
      return false;
    }
    *out = json[name].get<float>();
  }
  return true;
}

}  // namespace


bool CanvasLimitMax::Deserialize(const nlohmann::json& json, std::string& error) {
  return ReadFloats(json, {{"top", &top}, {"bottom", &bottom}, {"left", &left}, {"right", &right}}, error);
}

glm::vec2 CanvasLimitter::Margins(int width, int height, const CanvasLimitMax* limit) {
  // Half the height beyond 16/9 of the width: 1080 x 2400 gives (2400 - 1920) / 2 = 240, and 1080
  // x 1920 or any wider shape gives 0.
  const float m = std::max(0.f, (static_cast<float>(height) - static_cast<float>(width) * 16.f / 9.f) / 2.f);
  if (!limit) return {m, m};
  // The field named top caps the lower margin and bottom the upper one.
  const float lower = (limit->top >= 0 && m > limit->top) ? limit->top : m;
  // With m = 240, a cap of 100 gives 100 and a cap of 300 leaves 240; 0 is a real cap that removes
  // the margin.
  const float upper = (limit->bottom >= 0 && m > limit->bottom) ? limit->bottom : m;
  return {lower, upper};
}

void CanvasLimitter::SetLimit() {
  engine::ui::RectTransform* rect = owner();
  if (!rect) return;
  const glm::vec2 m = Margins(engine::Screen::width(), engine::Screen::height(), limitMax.get());
  rect->SetOffsetMin({0, m.x});
  // The upper margin is negated so that the top edge moves down, into the screen.
  rect->SetOffsetMax({0, -m.y});
}

void CanvasLimitter::ClearLimit() {
  if (engine::ui::RectTransform* rect = owner()) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
}

void CanvasLimitter::Awake() {
  if (!IsAnyOwner()) SetOwnerAutomatically();
  SetLimit();
}

bool CanvasScalerObject::Deserialize(const nlohmann::json& json, std::string& error) {
  if (json.contains("referenceResolution")) {
    const auto& r = json["referenceResolution"];
    if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number()) {
      error = "field 'referenceResolution' must be [width, height]";
      return false;
    }
    referenceResolution = {r[0].get<float>(), r[1].get<float>()};
  }
  return ReadFloats(json, {{"matchWidthOrHeight", &matchWidthOrHeight}, {"referencePixelsPerUnit", &referencePixelsPerUnit}},
                    error);
}

void CanvasScalerAssistant::Set() {
  engine::ui::CanvasScaler* scaler = owner();
  if (!scaler || !so) return;
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler->matchWidthOrHeight = so->matchWidthOrHeight;
  scaler->referencePixelsPerUnit = so->referencePixelsPerUnit;
  scaler->referenceResolution = so->referenceResolution;
}

void CanvasScalerAssistant::Awake() {
  if (!IsAnyOwner()) SetOwnerAutomatically();
  Set();
}

void KWCanvasMainCamera::Awake() {
  if (!IsAnyOwner()) SetOwnerAutomatically();
  // Looked up once, so this component does not pick up a main camera that appears later.
  if (engine::ui::Canvas* canvas = owner()) canvas->worldCamera = engine::Camera::main();
}

void CameraCanvasSupporter_ForChecker::Set() {
  if (engine::ui::Canvas* c = canvas.get()) {
    // Restores the state found in Awake, so a canvas that started disabled stays disabled.
    c->SetEnabled(enabledOnAwake);
    c->worldCamera = engine::Camera::main();
  }
}

void CameraCanvasSupporter_ForChecker::Awake() {
  canvas = GetComponent<engine::ui::Canvas>();
  if (engine::ui::Canvas* c = canvas.get()) {
    // Must be read before the canvas is switched off, or Set would restore false.
    enabledOnAwake = c->enabled();
    c->SetEnabled(false);
  }
}

void CameraCanvasSupporter_ForChecker::Start() { UtilObject::DelayCall_1F(this, [this] { Set(); }); }

}  // namespace KW
