/*
 * Records how the scene was built, then puts that arrangement back and, on a screen wider than
 * tall, moves the list to the right edge with the header filling the space to its left. Apply
 * makes the record on its first run and starts from it each time, so landscape changes never pile
 * up. Update calls Apply again once the screen's pixel size differs from the one last applied.
 */
#include "src/menus/StageSelectLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "src/menus/StageSelect.h"

namespace ZEB {
namespace {

namespace ui = engine::ui;

constexpr int kColumnChoices[] = {12, 6, 4, StageGrid::kColumns};  // the most first
constexpr bool FillsWholeRows() {
  for (const int c : kColumnChoices)
    if (StageSelectUI::STAGES_PER_GROUP % c != 0) return false;
  return true;
}
static_assert(FillsWholeRows(), "a group of stages fills whole rows at every column count");

float ListWidth(int columns) {
  return static_cast<float>(columns) * StageGrid::kCell.x + StageSelectLayout::kListPadding;
}

}  // namespace

// The counts are tried from the largest down, so the first that fits is the answer. If none fits,
// the header gets less than kHeaderMinWidth.
int StageSelectLayout::LandscapeColumns(float canvasWidth) {
  for (const int c : kColumnChoices)
    if (canvasWidth - ListWidth(c) - kMargin >= kHeaderMinWidth) return c;
  return StageGrid::kColumns;
}

StageSelectLayout::Placement StageSelectLayout::Capture(ui::RectTransform* rect) {
  Placement p;
  p.rect = rect;
  if (!rect) return p;
  p.anchorMin = rect->anchorMin();
  p.anchorMax = rect->anchorMax();
  p.sizeDelta = rect->sizeDelta();
  p.position = rect->anchoredPosition();
  if ((p.label = rect->gameObject().GetComponentInChildren<ui::Text>())) p.fontSize = p.label->fontSize;
  return p;
}

void StageSelectLayout::Restore(const Placement& p) {
  if (!p.rect) return;
  p.rect->Place(p.anchorMin, p.anchorMax, p.sizeDelta, p.position);
  if (p.label) p.label->fontSize = p.fontSize;
}

void StageSelectLayout::Apply() {
  const int width = engine::Screen::width(), height = engine::Screen::height();
  appliedWidth_ = width;
  appliedHeight_ = height;
  // Must run before anything is moved. Null elements are recorded too, which keeps the links at
  // index 2 and after.
  if (built_.empty()) {
    built_.push_back(Capture(header.get()));
    built_.push_back(Capture(list.get()));
    for (const auto& link : links) built_.push_back(Capture(link.get()));
  }
  for (const Placement& p : built_) Restore(p);
  if (grid) grid->columns = StageGrid::kColumns;
  if (width <= height || !scaler) {
    if (scaler) scaler->referenceResolution = portraitReference;
    return;
  }
  scaler->referenceResolution = kLandscapeReference;
  const float scale = scaler->ComputeScaleFactor({static_cast<float>(width), static_cast<float>(height)});
  // Pixels divided by the scale are canvas units: 1920 pixels at a scale of 0.8 make 2400.
  if (scale > 0) Landscape(static_cast<float>(width) / scale);
}

void StageSelectLayout::Landscape(float canvasWidth) {
  const int columns = LandscapeColumns(canvasWidth);
  if (grid) grid->columns = columns;
  const float listWidth = ListWidth(columns);
  if (list) {
    list->SetAnchors({1, 0}, {1, 1});
    list->SetOffsetMin({-(listWidth + kMargin), kMargin});
    list->SetOffsetMax({-kMargin, -kMargin});
  }
  if (header) {
    header->SetAnchors({0, 0}, {0, 1});
    header->SetOffsetMin({0, 0});
    // The header ends where the list begins: on a canvas of 2240 with a list of 1000, both meet at
    // 1200.
    header->SetOffsetMax({canvasWidth - listWidth - kMargin, 0});
  }
  // The buttons side by side under the cat pager, larger than above a portrait list.
  const std::size_t firstLink = 2;
  const float count = static_cast<float>(built_.size() - firstLink);
  for (std::size_t i = firstLink; i < built_.size(); ++i) {
    const Placement& p = built_[i];
    if (!p.rect) continue;
    const glm::vec2 size = p.sizeDelta * kLinkScale;
    // Centres the row: two buttons stand half a step left and right of the middle, a single one on
    // it. A null link still takes up a step.
    const float x = (static_cast<float>(i - firstLink) - (count - 1) / 2) * (size.x + kMargin);
    p.rect->Place({0.5f, 1}, {0.5f, 1}, size, {x, -(kLinksTop + size.y / 2)});
    if (p.label) p.label->fontSize = p.fontSize * kLinkScale;
  }
}

void StageSelectLayout::Update() {
  if (engine::Screen::width() != appliedWidth_ || engine::Screen::height() != appliedHeight_) Apply();
}

}  // namespace ZEB
