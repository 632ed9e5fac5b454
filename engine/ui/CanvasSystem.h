#pragma once
// Draws the canvases after the world, as one screen-space pass of the renderer, and gives the
// event system the same ordered list of elements to hit-test (the last drawn is the topmost).
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Painter;
}

namespace engine::ui {

class Canvas;
class CanvasElement;

struct CanvasDrawItem {
  CanvasElement* element;
  glm::mat3 toPixels;
  std::optional<RectF> clip;  // drawing pixels; from the masks above the element
};

struct CanvasBatch {
  Canvas* canvas;
  float pixelScale;
  std::vector<CanvasDrawItem> items;
};

class CanvasSystem : public EngineSystem {
 public:
  CanvasSystem();
  ~CanvasSystem() override;

  // The running one (made on first use); it hooks itself into the renderer.
  static CanvasSystem& Get();

  // The renderer's overlay order of the canvas pass; the developer overlay draws above it.
  static constexpr int kOverlayOrder = 0;

  // Re-applies every element's anchored position (after screen or parent size changes).
  void UpdateLayout();
  // The batches of every visible canvas in drawing order, for a screen of that size.
  void CollectBatches(glm::ivec2 screen, std::vector<CanvasBatch>& out);
  // Draws every canvas into the painter's current target.
  void Draw(Painter& painter);

  // Elements drawn by the last pass.
  int lastElementCount() const { return lastElementCount_; }

 private:
  int overlayId_ = 0;
  int lastElementCount_ = 0;
  std::vector<CanvasBatch> batches_;
};

}  // namespace engine::ui
