/*
 * Answers what the drawing and hit-testing code asks of a canvas: its root, scale, sort order,
 * camera and the map from element space to pixels. None of this is cached; the queries climb the
 * transform parents again at each call, so reparenting or switching a canvas shows at once. Render
 * mode, camera and scale come from the root canvas, while a nested canvas can decide only its
 * sorting.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

void Canvas::Awake() {
  EnsureRectTransform(gameObject());
  // The result is dropped: the call makes sure the system exists and has hooked its pass into the
  // renderer.
  CanvasSystem::Get();
  EventSystem::current();
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // The walk goes on after a match, so the last hit, the outermost enabled canvas, wins. Disabled
  // canvases above are passed over, and with none enabled above the canvas is its own root.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // Recurses once at most, since a root's root is itself. In world space a scaler is ignored and
  // the stored factor is used.
  if (root != this) return root->scaleFactor();
  if (renderMode != RenderMode::WorldSpace)
    if (const CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->enabled())
      return s->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  return scaleFactor_;
}

float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  if (const CanvasScaler* s = root->GetComponent<CanvasScaler>(); s && s->enabled())
    return s->ComputeReferencePixelsPerUnit();
  return 100.f;
}

int Canvas::EffectiveSortingOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  // A nested canvas without its own sorting takes the order of the nearest enabled sorting root
  // above, the one whose batch it is drawn in.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled() && c->IsSortingRoot())
      return c->sortingOrder;
  return sortingOrder;
}

glm::vec2 Canvas::ScreenSpaceSize(glm::ivec2 screen) const {
  const float s = scaleFactor();
  return {static_cast<float>(screen.x) / s, static_cast<float>(screen.y) / s};
}

Camera* Canvas::ViewCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
    // Only world space falls back to the main camera. A null camera on a camera-space root must
    // stay null, as that marks it as an overlay.
    case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

namespace {

bool CameraShows(const Camera* cam) { return cam && cam->isActiveAndEnabled(); }

}  // namespace

std::optional<glm::mat3> Canvas::ElementToPixels(const Transform& element, glm::ivec2 screen) const {
  const Canvas* root = rootCanvas();
  Camera* cam = ViewCamera();
  if (root->renderMode == RenderMode::WorldSpace) {
    if (!CameraShows(cam)) return std::nullopt;
    return cam->WorldToPixels(screen) * Affine2D(element.localToWorldMatrix());
  }
  // A camera-space canvas whose camera is off is not seen; without a camera it is an overlay.
  if (root->renderMode == RenderMode::ScreenSpaceCamera && cam && !CameraShows(cam)) return std::nullopt;
  const float s = root->scaleFactor();
  glm::mat3 toPixels(1.f);
  // Columns, not rows: scale, flip y, then move the origin to the screen centre. With s = 2 on an
  // 800x600 screen, the canvas point (10, 20) lands on pixel (420, 260).
  toPixels[0] = {s, 0, 0};
  toPixels[1] = {0, -s, 0};
  toPixels[2] = {screen.x * 0.5f, screen.y * 0.5f, 1};
  // The canvas's own placement does not matter on the screen: it always covers it.
  return toPixels * Affine2D(root->transform().worldToLocalMatrix() * element.localToWorldMatrix());
}

float Canvas::PixelScale(glm::ivec2 screen) const {
  const Canvas* root = rootCanvas();
  if (root->renderMode != RenderMode::WorldSpace) return root->scaleFactor();
  const Camera* cam = ViewCamera();
  if (!cam) return 1.f;
  // The camera's pixels per world unit times the canvas's x scale: 100 pixels per unit at scale
  // 0.01 gives 1.
  return cam->PixelsPerUnit(screen) * std::abs(root->transform().lossyScale().x);
}

}  // namespace engine::ui
