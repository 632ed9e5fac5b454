#pragma once
// A canvas: the root of a tree of UI elements, drawn after the world. Screen-space canvases
// cover the screen (their rectangle is the screen divided by the scale factor); a camera-space
// canvas is shown through its world camera (and like an overlay when it has none); a
// world-space canvas stands in the world and is seen through its camera or the main camera.
//
// Canvases draw in batches: every root canvas, and every nested canvas that overrides the
// sorting, is one batch. Batches draw camera- and world-space canvases first, then overlays,
// each group in rising sort order, equal orders in creation order. Within a batch elements
// draw in hierarchy order, parents before children.
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // a nested canvas with its own sort order
  Ref<Camera> worldCamera;
  float planeDistance = 100.f;
  bool receivesEvents = true;  // its elements can be hit by the pointer

  // Screen pixels per canvas unit. The canvas scaler on a root canvas decides it (else the
  // value set here, 1 by default); nested canvases use their root's.
  float scaleFactor() const;
  void SetScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1.f; }
  float referencePixelsPerUnit() const;

  // The outermost enabled canvas above (or this one).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  bool IsSortingRoot() const { return isRootCanvas() || overrideSorting; }
  // The order its batch sorts by.
  int EffectiveSortingOrder() const;
  // Where its batch stands among all batches of the last frame drawn or hit (0 first), -1 never.
  int renderOrder() const { return renderOrder_; }

  // The size of a screen-space canvas in canvas units.
  glm::vec2 ScreenSpaceSize(glm::ivec2 screen) const;
  // The camera it is seen through, or null (an overlay, or no camera at all).
  Camera* ViewCamera() const;
  // The map from an element's local space (canvas units, y up) to drawing pixels on a screen
  // of that size; none when the canvas cannot be seen (a world canvas without a camera).
  std::optional<glm::mat3> ElementToPixels(const Transform& element, glm::ivec2 screen) const;
  // Screen pixels per canvas unit at the canvas itself: the size text is rasterised for.
  float PixelScale(glm::ivec2 screen) const;

  void Awake() override;

  // UI-layer internal.
  void SetRenderOrder(int order) { renderOrder_ = order; }

 private:
  float scaleFactor_ = 1.f;
  int renderOrder_ = -1;
};

}  // namespace engine::ui
