/*
 * Builds the editor's buttons, panels and text lines out of the menus' helpers, so that they share
 * the menus' pictures and colours. Each builder makes its object under the parent given and
 * returns the part that callers go on to use.
 */
#include "src/editor/EditorWidgets.h"

#include "engine/ui/Image.h"
#include "src/scenes/MenuWidgets.h"

namespace ZEB::editor {

namespace ui = engine::ui;

KW::ODButton* TextButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, const std::string& text, std::function<void()> action, float fontSize) {
  engine::GameObject* go = menu::UiObject(name, parent, anchor, position, size);
  menu::Picture(go, "ui_round_rect", menu::kOrange);
  ui::Text* label = menu::Label(menu::Fill("Text", go), fontSize, text, engine::Color::White());
  // Leaves a tenth of the width free: a button 440 wide has 396 for its label.
  menu::FitOnOneLine(*label, size.x * 0.9f);
  return menu::Button(go, std::move(action));
}

void SetUsable(KW::ODButton* button, bool usable) {
  // Returns when nothing changes, so it can be called each frame, and accepts a null button.
  if (!button || button->ButtonInteractable() == usable) return;
  button->SetButtonInteractable(usable);
  if (auto* image = button->GetComponent<ui::Image>())
    image->SetColor(usable ? menu::kOrange : engine::Color(0.72f, 0.68f, 0.64f, 1));
}

engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
  engine::GameObject* go = menu::UiObject(name, parent, anchor, position, size);
  menu::Picture(go, "ui_round_rect", engine::Color(menu::kCream.r, menu::kCream.g, menu::kCream.b, 0.92f));
  return go;
}

ui::Text* TextLine(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, float fontSize, const std::string& text, ui::TextAnchor alignment) {
  ui::Text* t = menu::Label(menu::UiObject(name, parent, anchor, position, size), fontSize, text);
  t->alignment = alignment;
  // Text without spaces cannot wrap well, so callers showing such text set Overflow on the result.
  t->horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
  return t;
}

}  // namespace ZEB::editor
