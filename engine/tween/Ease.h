#pragma once
// Easing functions by their standard (Penner) names. Each maps the linear progress t in 0..1
// to the eased progress; every one gives 0 at t = 0 and 1 at t = 1 (back and elastic overshoot
// in between).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The overshoot of the back eases.
inline constexpr float kBackOvershoot = 1.70158f;
// "The ease's own default" for the overshoot argument below.
inline constexpr float kEaseDefault = -1.f;

// The eased progress for t (clamped to 0..1). `overshoot` is the back eases' overshoot
// (default 1.70158) and the elastic eases' amplitude (default 1; below 1 counts as 1);
// `period` is the elastic period as a fraction of the duration (0: 0.3, or 0.45 for in-out).
float Evaluate(Ease ease, float t, float overshoot = kEaseDefault, float period = 0.f);

// "OutQuad" and the like, case-insensitive, with or without a leading "Ease"; none when unknown.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
