#pragma once
// The base of everything drawn in the world (sprites; the UI layer's world-space text):
// an enabled switch, a sorting order, a shared material, and a Draw call that the renderer
// makes in sorted order for each camera that sees the object's layer.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"

namespace engine {

// What a renderer needs to know about the view it is drawn into.
struct DrawContext {
  float distance = 0;  // from the camera along its view
  float fog = 0;       // 0: clear .. 1: all fog colour
  Color fogColor;
  // A colour as the fog shows it at this distance.
  Color Fogged(const Color& c) const {
    return {c.r + (fogColor.r - c.r) * fog, c.g + (fogColor.g - c.g) * fog, c.b + (fogColor.b - c.b) * fog, c.a};
  }
};

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  // The shared material (none: white); its main colour multiplies the renderer's colours.
  MaterialPtr sharedMaterial;

  // Draws; `localToPixels` maps the object's local plane (world units, y up) to target pixels.
  virtual void Draw(Painter& painter, const glm::mat3& localToPixels, const DrawContext& context) = 0;
  // The local rectangle covered (world units, y up), for culling; empty draws nothing.
  virtual RectF LocalBounds() const = 0;

  Color MaterialColor() const { return sharedMaterial ? sharedMaterial->color : Color::White(); }
};

}  // namespace engine
