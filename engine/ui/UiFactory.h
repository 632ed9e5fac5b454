#pragma once
// Building UI in code: objects that carry their layout from the start.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// An object with a RectTransform, under `parent` (or at the scene root).
GameObject* CreateUiObject(std::string name, GameObject* parent = nullptr);
// An object with a RectTransform placed by anchors, pivot, anchored position and size.
RectTransform* CreateRect(std::string name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot = {0.5f, 0.5f});
// A root canvas of that mode and sort order.
Canvas* CreateCanvas(std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay, int sortingOrder = 0);

}  // namespace engine::ui
