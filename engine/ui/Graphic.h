#pragma once
// The parts of a canvas that draw: images, text labels, a text field's caret. Each element
// draws in its own local space (canvas units, y up, origin at the pivot), which the context's
// matrix maps to drawing pixels.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Painter;
}

namespace engine::ui {

class Canvas;
class RectTransform;

struct UiDrawContext {
  Painter& painter;
  glm::mat3 toPixels;  // element local space → drawing pixels
  float pixelScale;    // screen pixels per canvas unit at the canvas (the size text is made for)
  const Canvas& canvas;
};

class CanvasElement : public Component {
 public:
  virtual void Draw(UiDrawContext& context) = 0;
  // Whether the pointer can hit it, and whether it covers a point of its local space.
  virtual bool IsRaycastTarget() const { return false; }
  virtual bool RaycastLocal(glm::vec2 local) const;

  // The nearest canvas above (or on) its object, and its layout (added when missing).
  Canvas* canvas() const;
  RectTransform& rectTransform() const;
};

class Graphic : public CanvasElement {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // The state colour that controls multiply in (hover, press, disabled); kept apart from
  // color() so that tweens of the colour and the control's states do not fight.
  Color stateTint() const { return tint_; }
  void SetStateTint(Color c) { tint_ = c; }
  Color DrawColor() const { return color_ * tint_; }

  bool raycastTarget = true;
  bool IsRaycastTarget() const override { return raycastTarget; }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
};

}  // namespace engine::ui
