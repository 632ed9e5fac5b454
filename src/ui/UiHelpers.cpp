/*
 * Passes text, size and visibility to a group of labels, turns an object to the camera and copies
 * another object's position. Empty label slots and a missing target are skipped.
 */
#include "src/ui/UiHelpers.h"

#include "engine/render/Camera.h"

namespace KW {

void TextLabelHandler::SetText(const std::string& text) {
  for (const auto& label : textLabelArray)
    if (label) label->SetText(text);
}

engine::ui::Text* TextLabelHandler::Get(int i) const {
  if (i < 0 || i >= static_cast<int>(textLabelArray.size())) return nullptr;
  return textLabelArray[static_cast<std::size_t>(i)].get();
}

void TextLabelHandler::Refresh() {
  for (const auto& label : textLabelArray)
    if (label) label->fontSize = static_cast<float>(fontSize);
}

// Hides all labels before showing one, so an index outside the array leaves none visible.
void TextLabelHandler::SetActive(int index) {
  for (const auto& label : textLabelArray)
    if (label) label->gameObject().SetActive(false);
  if (engine::ui::Text* label = Get(index)) label->gameObject().SetActive(true);
}

void Billboard::Init() { transform_ = &transform(); }

void Billboard::LookAtMainCamera() {
  // The camera is looked up on each call until one is found, then kept.
  if (!m_CameraTransform) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    m_CameraTransform = &camera->transform();
  }
  if (!transform_) Init();
  engine::Transform& cam = *m_CameraTransform;
  // Aiming at the camera's position turns each object by its own angle; the other branch copies
  // the camera's direction, so such billboards stay parallel.
  if (unholdY) {
    transform_->LookAt(cam.position());
  } else {
    transform_->LookAt(transform_->position() + cam.forward(), cam.up());
  }
}

void ObjectChaser::Update() {
  if (target) transform().SetPosition(target->transform().position());
}

}  // namespace KW
