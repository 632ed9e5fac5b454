#pragma once
// A UI picture: a sprite (or a plain colour when it has none) drawn over the element's
// rectangle, stretched, sliced, tiled, or filled to a fraction (a gauge, a radial timer).
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Where the fill starts (`fillOrigin`):
  //   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
  //   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the centre's corner).
  //   Radial180: 0 bottom, 1 left, 2 top, 3 right (the centre's edge).
  //   Radial360: 0 bottom, 1 right, 2 top, 3 left (the direction the fill starts in).

  Image() = default;
  explicit Image(SpritePtr sprite) : sprite_(std::move(sprite)) {}

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  // By name from the shared atlas of procedural art; an unknown name leaves no sprite.
  void SetSprite(const std::string& name);

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  // Sizes the element to the sprite's own size.
  void SetNativeSize();

  void Draw(UiDrawContext& context) override;

 private:
  RectF DrawnRect() const;
  void DrawFilled(UiDrawContext& context, const RectF& r, Color color);

  SpritePtr sprite_;
  float fillAmount_ = 1.f;
};

}  // namespace engine::ui
