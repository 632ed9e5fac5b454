/*
 * Turns a ScrollRect's position into a page index and keeps three reused elements placed around
 * that page. Init sets the range and builds the elements; until that has worked, Update does
 * nothing. Update then runs a cycle: Flicking while the button is held, Inertia after release,
 * Centerizing once a page is picked, Centerized at rest. SetCurrentIndex keeps the index in range,
 * and FRefreshLooks moves the elements and reports the page through onChangeId.
 */
#include "src/menus/LoopPager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace ZEB {

IScrollElement* ScrollElement::Inst(engine::Transform& owner) {
  engine::GameObject* copy = engine::Templates::Instantiate(templateName, &owner);
  return copy ? copy->GetComponent<ScrollElement>() : nullptr;
}

// With the default rounding mode a half goes to the even page: 2.5 gives 2, 3.5 gives 4.
int HorizontalLoop_ScrollRectContent::Nearest(float x) { return static_cast<int>(std::nearbyint(x)); }

// Position in pages, with page p centred at p. The content is two elements wide in a viewport of
// one, so a normalized step of 1 is one page; page 3 is centred at normalized 3.5.
float HorizontalLoop_ScrollRectContent::hPosition() const {
  return owner ? owner->horizontalNormalizedPosition() - 0.5f : 0.f;
}

void HorizontalLoop_ScrollRectContent::SetHPosition(float value) {
  if (owner) owner->SetHorizontalNormalizedPosition(value + 0.5f);
}

// At either end the position is held too, at most half a page beyond the last one: with min 1 it
// cannot fall below 0.5.
void HorizontalLoop_ScrollRectContent::SetCurrentIndex(int value) {
  if (value <= min) {
    _currentIndex = min;
    SetHPosition(std::max(hPosition(), static_cast<float>(min) - 0.5f));
  } else if (value >= max) {
    _currentIndex = max;
    SetHPosition(std::min(hPosition(), static_cast<float>(max) + 0.5f));
  } else {
    _currentIndex = value;
  }
}

void HorizontalLoop_ScrollRectContent::Init(int index, int minIndex, int maxIndex) {
  min = std::min(minIndex, maxIndex);
  // An index above the range widens it, while one below is clamped to min: index 12 in 1..10 makes
  // max 12.
  max = std::max({minIndex, maxIndex, index});
  SetCurrentIndex(index);
  SetHPosition(static_cast<float>(_currentIndex));
  TryInit();
  FRefreshLooks();
}

void HorizontalLoop_ScrollRectContent::TryInit() {
  if (isInited) return;
  if (!templateScrollElement || !templateScrollElement->rectTransform() || !rectTransform || !viewPort) {
    engine::Log::Error("HorizontalLoop_ScrollRectContent: the template element, content and viewport must be set");
    return;
  }
  isInited = true;
  flickedDetectionSpeedThreshold = inertiaEndSpeedThreshold * 0.5f;
  const glm::vec2 element = templateScrollElement->rectTransform()->size();
  width = element.x;
  viewPort->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, element.x);
  rectTransform->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, element.x * 2);
  rectTransform->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, element.y);
  mode = Mode::Centerized;
  for (auto& e : elements) e = templateScrollElement->Inst(rectTransform->transform());
  // Set again because the sizes changed above, and the normalized position depends on them.
  SetHPosition(static_cast<float>(_currentIndex));
}

// Neighbouring pages get different slots, and negative ones stay in range: -1 gives slot 2. Going
// from page 4 to 5, page 6 takes over the slot of page 3.
IScrollElement* HorizontalLoop_ScrollRectContent::Slot(int index) const {
  return elements[static_cast<std::size_t>(((index % 3) + 3) % 3)];
}

void HorizontalLoop_ScrollRectContent::FRefreshLooks() {
  const int c = _currentIndex;
  lastIndex = c;
  auto place = [this](IScrollElement* e, int page, bool shown) {
    if (!e || !e->rectTransform()) return;
    engine::Transform& t = e->rectTransform()->transform();
    if (!shown) {
      t.SetLocalPosition(FarAwary);
      return;
    }
    t.SetLocalPosition({width * static_cast<float>(page), 0, 0});
    // Only an element that changes page gets a new id, so onSetId does not fire for the ones that
    // stay.
    if (e->id() != page) e->SetId(page);
  };
  place(Slot(c - 1), c - 1, c > min);
  place(Slot(c), c, true);
  place(Slot(c + 1), c + 1, c < max);
  onChangeId.Invoke(c);
}

bool HorizontalLoop_ScrollRectContent::TryRefreshLooks() {
  if (lastIndex == _currentIndex) return false;
  FRefreshLooks();
  return true;
}

void HorizontalLoop_ScrollRectContent::Update() {
  if (!isInited || !owner || width <= 0) return;
  if (engine::Input::GetMouseButton(0)) {
    if (mode != Mode::Flicking) {
      flickStartIndex = _currentIndex;
      mode = Mode::Flicking;
    }
    SetCurrentIndex(Nearest(hPosition()));
    TryRefreshLooks();
    return;
  }
  switch (mode) {
    case Mode::Flicking:
      SetCurrentIndex(Nearest(hPosition()));
      mode = Mode::Inertia;
      TryRefreshLooks();
      break;
    case Mode::Inertia: {
      SetCurrentIndex(Nearest(hPosition()));
      const float vx = owner->velocity().x;
      // Speed in pages per second, so the thresholds do not depend on the element's width.
      const float v = std::abs(vx) / width;
      if (v >= inertiaEndSpeedThreshold) {
        TryRefreshLooks();
        break;
      }
      const float offset = hPosition() - static_cast<float>(_currentIndex);
      const int step = offset < 0 ? -1 : 1;
      // Slow release: dragged from page 3 to 3.3, the offset 0.3 passes 0.2 and page 4 is picked.
      // At 3.6 the nearest page is already 4, no longer the start, so no further step is added.
      if (v < flickedDetectionSpeedThreshold) {
        if (_currentIndex == flickStartIndex && std::abs(offset) > PagingThreshold)
          SetCurrentIndex(_currentIndex + step);
      } else if ((vx < 0) != (offset < 0)) {
        // Content moving left (negative vx) raises the position. The page turns only when the
        // motion leads away from the current page's centre; otherwise it is already heading there.
        SetCurrentIndex(_currentIndex + step);
      }
      mode = Mode::Centerizing;
      TryRefreshLooks();
      break;
    }
    case Mode::Centerizing: {
      const float offset = hPosition() - static_cast<float>(_currentIndex);
      const float cap = inertiaEndSpeedThreshold * engine::Time::deltaTime();
      // Takes 13% of the offset per frame, capped by speed: at 60 frames a second an offset of 0.5
      // moves about 0.042 instead of 0.065.
      const float move = std::clamp(-DampRate * offset, -cap, cap);
      const float next = offset + move;
      if (std::abs(next) > 0.01f) {
        SetHPosition(static_cast<float>(_currentIndex) + next);
      } else {
        SetHPosition(static_cast<float>(_currentIndex));
        mode = Mode::Centerized;
        TryRefreshLooks();
      }
      break;
    }
    case Mode::Centerized: break;
  }
}

}  // namespace ZEB
