#pragma once
// Follows the primary pointer over the canvases and sends their elements pointer events:
// enter and exit as it moves over them, down on a press, up on the release to the object that
// took the press, and click when the release comes over that same object; drags begin once
// the pointer has moved pixelDragThreshold pixels from the press (and a drag that takes over
// cancels the press, so a scrolled list never clicks its buttons). It also keeps the selected
// object (the text field being typed into).
//
// Events go to the topmost element under the pointer that is a raycast target, or to its
// nearest ancestor that handles them. Mouse pointers hover; a touch is over nothing once
// lifted. Runs in the frame's system update, after every component's Update.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class EventSystem : public EngineSystem {
 public:
  // The running one (made on first use).
  static EventSystem& current();

  int Order() const override { return -100; }  // before the tweens and the audio pump
  void FrameUpdate() override;

  // Whether the pointer is over an element that takes hits, for callers that ask (read at
  // the pointer's current position).
  bool IsPointerOverGameObject();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Sends deselect to the old object and select to the new one.
  void SetSelectedGameObject(GameObject* go);

  // Every hit element under a screen point, topmost first.
  void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out);

  const PointerEventData& pointer() const { return data_; }

  bool sendPointerEvents = true;
  int pixelDragThreshold = 10;
  float multiClickTime = 0.3f;  // unscaled seconds between presses that count together

 private:
  void ProcessPress(GameObject* over);
  void ProcessRelease(GameObject* over);
  void ProcessDrag();
  void HandlePointerExitAndEnter(GameObject* newEnter);
  void ExitAll();

  PointerEventData data_;
  Ref<GameObject> selected_;
  bool touchPress_ = false;  // the current (or last) press came from a touch
  bool havePosition_ = false;
  std::vector<RaycastResult> hits_;
};

}  // namespace engine::ui
