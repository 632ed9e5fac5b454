/*
 * Polls the primary pointer once a frame and turns its state into handler calls on scene objects.
 * FrameUpdate refreshes the position and the raycast result, then runs press, release, hover and
 * drag in that order, all working on the one data_ that handlers receive by reference. Handlers
 * run in the middle of these steps and may destroy objects or change the selection, so several
 * steps read their target from its Ref again after a call. A press records its click and drag
 * targets, which later frames use until the release clears them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

namespace {

GameObject* ParentOf(GameObject* go) {
  Transform* p = go ? go->transform().parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}

// Since x climbs from a and the first match wins, the result is the deepest shared object, which
// may be a or b itself. Objects in separate trees give null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = ParentOf(x))
    for (GameObject* y = b; y; y = ParentOf(y))
      if (x == y) return x;
  return nullptr;
}

template <class T>
void Send(GameObject* target, PointerEventData& data, void (T::*method)(PointerEventData&)) {
  ExecuteEvents::Execute<T>(target, [&](T& h) { (h.*method)(data); });
}

// Returns the object that handled the event, not the one hit: a press on a label inside a button
// can return the button.
template <class T>
GameObject* SendUp(GameObject* root, PointerEventData& data, void (T::*method)(PointerEventData&)) {
  return ExecuteEvents::ExecuteHierarchy<T>(root, [&](T& h) { (h.*method)(data); });
}

}  // namespace

EventSystem& EventSystem::current() { return Engine::Current().GetSystem<EventSystem>(); }

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  const glm::ivec2 screen{Screen::width(), Screen::height()};
  const glm::vec2 px = ScreenPointToPixels(screenPoint, screen);
  CanvasSystem& canvases = CanvasSystem::Get();
  canvases.UpdateLayout();
  std::vector<CanvasBatch> batches;
  canvases.CollectBatches(screen, batches);
  // Counts down from the number of items, so depth is an item's place in draw order. With batches
  // of 3 and 2 items, the last item drawn gets 4 and the first gets 0.
  int depth = 0;
  for (const CanvasBatch& b : batches) depth += static_cast<int>(b.items.size());
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    const bool receives = batch->canvas->receivesEvents && batch->canvas->rootCanvas()->receivesEvents;
    for (auto item = batch->items.rbegin(); item != batch->items.rend(); ++item) {
      // Must come before the skips, or items that take no hits would shift the depth of those
      // below them.
      --depth;
      if (!receives || !item->element->IsRaycastTarget()) continue;
      if (item->clip && !item->clip->Contains(px)) continue;  // masked off
      // Determinant of the matrix without its translation. At zero there is no inverse, so the
      // test has to precede glm::inverse.
      const float det = item->toPixels[0][0] * item->toPixels[1][1] - item->toPixels[1][0] * item->toPixels[0][1];
      if (std::abs(det) < 1e-12f) continue;  // squashed flat: covers nothing
      const glm::vec2 local = Apply(glm::inverse(item->toPixels), px);
      if (!item->element->RaycastLocal(local)) continue;
      RaycastResult hit;
      hit.gameObject = &item->element->gameObject();
      hit.element = item->element;
      hit.sortingOrder = batch->canvas->EffectiveSortingOrder();
      hit.depth = depth;
      hit.screenPosition = screenPoint;
      out.push_back(hit);
    }
  }
}

bool EventSystem::IsPointerOverGameObject() {
  if (Input::touchCount() == 0 && touchPress_) return false;  // a lifted finger is nowhere
  std::vector<RaycastResult> hits;
  RaycastAll(Input::mousePosition(), hits);
  return !hits.empty();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.get() == go) return;
  BaseEventData data;
  GameObject* old = selected_.get();
  // Stored before any handler runs, so OnDeselect already sees the new selection.
  selected_ = go;
  ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  // If OnDeselect selected something else, that nested call has already sent its own events and go
  // must not get a select.
  if (selected_.get() == go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::FrameUpdate() {
  if (!sendPointerEvents) return;
  const glm::vec2 pos = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0), up = Input::GetMouseButtonUp(0);
  if (down) touchPress_ = Input::touchCount() > 0;
  const bool moved = !havePosition_ || pos != data_.position;
  // The first frame has no earlier position, so it counts as moved but with a zero delta.
  data_.delta = havePosition_ ? pos - data_.position : glm::vec2{0.f, 0.f};
  data_.position = pos;
  havePosition_ = true;

  // The raycast lays out and walks every canvas, so a pointer that neither moves, presses nor
  // lets go keeps what it was over: hover follows the pointer, not the interface beneath it.
  if (down || up || moved) {
    RaycastAll(pos, hits_);
    data_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  }
  GameObject* over = data_.pointerCurrentRaycast.gameObject.get();

  // Press and release can fall in one frame; handling the press first gives the release a target
  // to click. Hover follows, so a lifted touch gets its up and click before its exit.
  if (down) ProcessPress(over);
  if (up) ProcessRelease(over);
  if (touchPress_ && !held) {
    ExitAll();  // a touch hovers only while it is down
  } else {
    HandlePointerExitAndEnter(over);
  }
  if (held && !up) ProcessDrag();
}

void EventSystem::ProcessPress(GameObject* over) {
  data_.eligibleForClick = true;
  data_.delta = {0.f, 0.f};
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.pressPosition = data_.position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;

  // A press away from the selected object deselects it.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
  if (data_.pointerEnter.get() != over) HandlePointerExitAndEnter(over);

  // An object with only a click handler gets no down event but is still recorded as pressed,
  // otherwise ProcessRelease could never click it.
  GameObject* pressed = SendUp<IPointerDownHandler>(over, data_, &IPointerDownHandler::OnPointerDown);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  const float now = Time::unscaledTime();
  // Times run from press to press. With 0.3 seconds allowed, presses on one object at 1.0 and 1.2
  // count 2, and another at 1.6 starts again at 1.
  if (pressed && pressed == data_.lastPress.get() && now - data_.clickTime < multiClickTime) {
    ++data_.clickCount;
  } else {
    data_.clickCount = 1;
  }
  data_.clickTime = now;
  data_.pointerPress = pressed;
  data_.rawPointerPress = over;
  // Only a candidate until ProcessDrag sees enough movement. It is told now, before
  // useDragThreshold is first read, so its handler can turn the threshold off.
  data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = data_.pointerDrag.get())
    Send<IInitializePotentialDragHandler>(drag, data_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(GameObject* over) {
  GameObject* pressed = data_.pointerPress.get();
  Send<IPointerUpHandler>(pressed, data_, &IPointerUpHandler::OnPointerUp);
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  pressed = data_.pointerPress.get();  // the up handler may have destroyed it
  // A click needs the press and the release to resolve to the same object. A drop is sent only
  // when there was no click, and before the end of the drag.
  if (pressed && pressed == clickTarget && data_.eligibleForClick) {
    Send<IPointerClickHandler>(pressed, data_, &IPointerClickHandler::OnPointerClick);
  } else if (data_.pointerDrag && data_.dragging) {
    SendUp<IDropHandler>(over, data_, &IDropHandler::OnDrop);
  }
  data_.eligibleForClick = false;
  // Kept for the next press's click count. After a drag took the press over this is null, so that
  // count starts at 1.
  data_.lastPress = data_.pointerPress;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
    Send<IEndDragHandler>(drag, data_, &IEndDragHandler::OnEndDrag);
  data_.dragging = false;
  data_.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag() {
  GameObject* drag = data_.pointerDrag.get();
  if (!drag || !data_.IsPointerMoving()) return;
  if (!data_.dragging) {
    const glm::vec2 moved = data_.position - data_.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root. At a threshold of 10, a move of (6, 7) gives 85 and waits,
    // while (6, 8) gives 100 and starts the drag.
    if (data_.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
    Send<IBeginDragHandler>(drag, data_, &IBeginDragHandler::OnBeginDrag);
    data_.dragging = true;
  }
  // The drag takes the press over: the pressed object gets its up and no click.
  if (data_.pointerPress.get() != drag) {
    // Skipped when the dragged object is also the pressed one, which keeps its press. On later
    // frames of a drag pointerPress is already null, so nothing more is sent.
    Send<IPointerUpHandler>(data_.pointerPress.get(), data_, &IPointerUpHandler::OnPointerUp);
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
  }
  Send<IDragHandler>(drag, data_, &IDragHandler::OnDrag);
}

void EventSystem::ExitAll() {
  // Handlers run over a copy, so a change to data_.hovered during a call cannot disturb the loop.
  const std::vector<Ref<GameObject>> hovered = data_.hovered;
  data_.hovered.clear();
  for (const Ref<GameObject>& h : hovered)
    Send<IPointerExitHandler>(h.get(), data_, &IPointerExitHandler::OnPointerExit);
  data_.pointerEnter = nullptr;
}

void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
  // A null pointerEnter can also mean the hovered object was destroyed. Its ancestors may still be
  // in hovered, so they are exited before the new chain enters.
  if (!newEnter || !data_.pointerEnter) {
    ExitAll();
    if (!newEnter) return;
  }
  if (data_.pointerEnter.get() == newEnter) return;
  // Objects above both ends stay hovered. Moving between two buttons of one panel exits the first
  // and enters the second, and the panel hears nothing.
  GameObject* common = CommonRoot(data_.pointerEnter.get(), newEnter);
  for (GameObject* t = data_.pointerEnter.get(); t && t != common; t = ParentOf(t)) {
    Send<IPointerExitHandler>(t, data_, &IPointerExitHandler::OnPointerExit);
    std::erase_if(data_.hovered, [t](const Ref<GameObject>& h) { return h.raw() == t || !h; });
  }
  data_.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = ParentOf(t)) {
    Send<IPointerEnterHandler>(t, data_, &IPointerEnterHandler::OnPointerEnter);
    data_.hovered.push_back(t);
  }
}

}  // namespace engine::ui
