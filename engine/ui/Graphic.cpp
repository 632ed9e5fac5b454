/*
 * Default hit test and lookups for canvas elements: a point hits when it lies in the layout
 * rectangle, edges included, and an element finds its canvas through its parents.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool CanvasElement::RaycastLocal(glm::vec2 local) const {
  const RectF r = rectTransform().rect();
  return local.x >= r.x && local.y >= r.y && local.x <= r.xMax() && local.y <= r.yMax();
}

Canvas* CanvasElement::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

RectTransform& CanvasElement::rectTransform() const { return *EnsureRectTransform(gameObject()); }

}  // namespace engine::ui
