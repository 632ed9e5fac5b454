/*
 * Turns the enabled canvases into ordered batches of elements and paints them as one renderer
 * overlay. Draw first re-applies the layout, then CollectBatches sorts the sorting roots and walks
 * each one's hierarchy through Collect, which narrows the mask clip on the way down. The batches
 * hold raw pointers, so they are good only for immediate use, and Draw empties its own at the end.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

namespace {

// No clip yet means b alone. Rectangles that don't meet give zero size, never negative: x spans
// 0..10 and 20..30 give x0 = 20, x1 = 10 and width 0. That differs from nullopt, which leaves the
// element unclipped.
std::optional<RectF> Intersect(const std::optional<RectF>& a, const RectF& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return RectF{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The clip is passed by value, so a mask narrows it for its own subtree and not for siblings.
void Collect(GameObject& go, const Canvas& batchCanvas, glm::ivec2 screen, std::optional<RectF> clip,
             CanvasBatch& batch) {
  if (!go.activeInHierarchy()) return;
  if (const Canvas* c = go.GetComponent<Canvas>(); c && c != &batchCanvas) {
    if (!c->enabled()) return;       // a switched-off canvas hides what it holds
    // Walking on here would draw its elements twice.
    if (c->IsSortingRoot()) return;  // drawn as a batch of its own
  }
  for (const auto& comp : go.components()) {
    if (!comp->IsAlive() || !comp->enabled()) continue;
    if (auto* e = CachedCast<CanvasElement>(comp.get())) {
      if (auto m = batchCanvas.ElementToPixels(go.transform(), screen)) batch.items.push_back({e, *m, clip});
    }
  }
  // Comes after the object's own elements were added, so a mask clips its children but not the
  // graphic beside it.
  if (const RectMask2D* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (const RectTransform* rt = go.GetComponent<RectTransform>())
      if (auto m = batchCanvas.ElementToPixels(go.transform(), screen))
        clip = Intersect(clip, BoundsOf(*m, rt->rect()));
  }
  for (Transform* child : go.transform().children())
    if (child->IsAlive()) Collect(child->gameObject(), batchCanvas, screen, clip, batch);
}

}  // namespace

CanvasSystem::CanvasSystem() {
  overlayId_ = RenderSystem::Get().AddOverlay(kOverlayOrder, [this](Painter& p) { Draw(p); });
}

// The renderer goes with the engine, as this system does: nothing to unhook.
CanvasSystem::~CanvasSystem() = default;

CanvasSystem& CanvasSystem::Get() { return Engine::Current().GetSystem<CanvasSystem>(); }

void CanvasSystem::UpdateLayout() {
  for (RectTransform* rt : FindObjectsOfType<RectTransform>()) rt->SyncPosition();
}

void CanvasSystem::CollectBatches(glm::ivec2 screen, std::vector<CanvasBatch>& out) {
  out.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->IsSortingRoot()) roots.push_back(c);
  // Camera and world canvases are seen with the world, overlays over everything.
  auto key = [](const Canvas* c) {
    // A camera-space root without a camera counts as an overlay, matching ElementToPixels. The
    // group outranks the order: a world canvas at 5 has key (0, 5) and draws before an overlay at
    // -1 with (1, -1).
    const bool overlay = c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ||
                         (c->rootCanvas()->renderMode == RenderMode::ScreenSpaceCamera && !c->ViewCamera());
    return std::make_tuple(overlay ? 1 : 0, c->EffectiveSortingOrder());
  };
  // Stable, so canvases with equal keys keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  int order = 0;
  for (Canvas* c : roots) {
    // Numbered before collecting, so a canvas whose batch turns out empty still takes a place.
    c->SetRenderOrder(order++);
    CanvasBatch batch{c, c->PixelScale(screen), {}};
    Collect(c->gameObject(), *c, screen, std::nullopt, batch);
    if (!batch.items.empty()) out.push_back(std::move(batch));
  }
}

void CanvasSystem::Draw(Painter& painter) {
  UpdateLayout();
  CollectBatches(painter.TargetSize(), batches_);
  lastElementCount_ = 0;
  for (const CanvasBatch& batch : batches_) {
    for (const CanvasDrawItem& item : batch.items) {
      if (!item.element->IsAlive()) continue;  // removed by an earlier element's drawing
      if (item.clip) {
        const RectI clip = ToPixelRect(*item.clip);
        // Skipped before PushClip, so pushes and pops stay paired; such elements are not counted
        // either.
        if (clip.Empty()) continue;
        painter.PushClip(clip);
      }
      UiDrawContext context{painter, item.toPixels, batch.pixelScale, *batch.canvas};
      Engine::Guarded(item.element, [&] { item.element->Draw(context); });
      if (item.clip) painter.PopClip();
      ++lastElementCount_;
    }
  }
  batches_.clear();
}

}  // namespace engine::ui
