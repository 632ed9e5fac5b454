/*
 * Each tween reads and writes its graphic through a Ref copied into both lambdas, starting from
 * the current value the getter gives.
 */
#include "engine/anim/UiTweens.h"

namespace engine {

TweenPtr UiTweens::Color(ui::Graphic& g, const engine::Color& to, float duration) {
  Ref<ui::Graphic> r(&g);
  return Tweens::To([r] { return r->color(); }, [r](engine::Color c) { r->SetColor(c); }, to, duration, &g);
}

TweenPtr UiTweens::Fade(ui::Graphic& g, float alpha, float duration) {
  Ref<ui::Graphic> r(&g);
  return Tweens::To([r] { return r->alpha(); }, [r](float a) { r->SetAlpha(a); }, alpha, duration, &g);
}

}  // namespace engine
