#pragma once
// Eye looks: one EyeData per look (picture, tint, hold time, priority, an optional in-between
// look), seven of them in an EyeSO data asset shared by every animal that uses it.
//
// The asset is a JSON file under assets/ (assets/eyes/StretchCat.json, loaded as "eyes/StretchCat"):
//   { "sleep": {"eye": "eye_sleep", "leftEyeIfNeed": "", "color": "#ffffff", "flipLeftEye": true,
//               "freezeSec": 0.3, "priority": 0, "prev": "wink"},
//     "close": {...}, "open": {...}, "limit": {...}, "scornful": {...}, "determination": {...},
//     "wink": {...} }
// Every look must be present; "prev" names another look of the same asset (or is absent).
#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace ZEB {

struct EyeData {
  std::string eye;            // sprite name of the right eye (and of the left one without leftEyeIfNeed)
  std::string leftEyeIfNeed;  // sprite name of a separate left eye, or empty
  engine::Color color = engine::Color::White();
  bool flipLeftEye = false;
  float freezeSec = 0;            // how long the look holds before a waiting look may replace it
  int priority = 0;               // replaces a holding look at once only when at least its priority
  const EyeData* prev = nullptr;  // in-between look shown first when coming from another look

  // The pictures, looked up once in the shared atlas.
  const engine::SpritePtr& RightSprite() const;
  const engine::SpritePtr& LeftSprite() const;

 private:
  mutable engine::SpritePtr right_, left_;
  mutable bool resolved_ = false;
  void Resolve() const;
};

class EyeSO : public engine::Asset {
 public:
  static constexpr int LOOK_COUNT = 7;
  static constexpr std::array<const char*, LOOK_COUNT> LOOK_NAMES = {"sleep",    "close",         "open", "limit",
                                                                     "scornful", "determination", "wink"};

  EyeData sleep, close, open, limit, scornful, determination, wink;

  EyeData* Look(int index);  // in LOOK_NAMES order
  EyeData* Look(const std::string& name);

  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

}  // namespace ZEB
