#pragma once
// Colour tweens of UI graphics (images, texts): the graphic is the target and the link.
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiTweens {
 public:
  static TweenPtr Color(ui::Graphic& g, const engine::Color& to, float duration);
  static TweenPtr Fade(ui::Graphic& g, float alpha, float duration);
};

}  // namespace engine
