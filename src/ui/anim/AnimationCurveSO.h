#pragma once
// Curve data assets: a plain curve, and a colour whose alpha follows a curve over time, with
// a small player (AnimationCurveColor_Creation) that runs through it.
//   so--AnimationCurveSO:        {"animationCurve": [[0,0],[1,1]], "isLinear": false}
//   AnimationCurveSO_Color:      {"animationCurve": [[0,1],[1,0]], "duration": 1, "color": "#ffcc00"}
#include "engine/core/Color.h"
#include "engine/tween/AnimationCurve.h"
#include "src/framework/Bases.h"

namespace KW {

class AnimationCurveSO : public MirafuAsset {
 public:
  engine::AnimationCurve animationCurve;
  bool isLinear = false;
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

class AnimationCurveSO_Color : public MirafuAsset {
 public:
  engine::AnimationCurve animationCurve;
  float duration = 1.f;

  const engine::Color& color() const { return _color; }
  void SetColor(const engine::Color& c) { _color = c; }
  // The colour's red, green and blue with the curve's value at `lapse` as alpha.
  engine::Color GetColor(float lapse) const { return _color.WithAlpha(animationCurve.Evaluate(lapse)); }
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
  // The authoring step: duration = the last key's time, -1 without keys.
  void CalcDuration() { duration = animationCurve.length() == 0 ? -1.f : animationCurve.EndTime(); }

 private:
  engine::Color _color = engine::Color::White();
};

class AnimationCurveColor_Creation {
 public:
  explicit AnimationCurveColor_Creation(const AnimationCurveSO_Color* curves) : so(curves) {}
  const AnimationCurveSO_Color* so;
  float lapse = 0;

  void UpdateLapse(float deltaTime) { lapse += deltaTime; }
  bool IsEnd() const { return lapse > so->duration; }
  engine::Color GetColor() const { return so->GetColor(lapse); }
};

}  // namespace KW
