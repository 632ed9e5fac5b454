/*
 * Builds UI objects in code: CreateUiObject gives an object its RectTransform, and the other two
 * functions start from it, so both can count on one being there.
 */
#include "engine/ui/UiFactory.h"

namespace engine::ui {

GameObject* CreateUiObject(std::string name, GameObject* parent) {
  GameObject* go = CreateGameObject(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

RectTransform* CreateRect(std::string name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot) {
  // CreateUiObject has just added the RectTransform, so the lookup finds it and needs no null
  // check.
  auto* rt = CreateUiObject(std::move(name), parent)->GetComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(sizeDelta);
  rt->SetAnchoredPosition(anchoredPosition);
  return rt;
}

Canvas* CreateCanvas(std::string name, RenderMode mode, int sortingOrder) {
  // No parent is passed, which makes the canvas a root object.
  GameObject* go = CreateUiObject(std::move(name));
  auto* canvas = go->AddComponent<Canvas>();
  canvas->renderMode = mode;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

}  // namespace engine::ui
