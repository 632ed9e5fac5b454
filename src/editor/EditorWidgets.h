#pragma once
// The editor's screen pieces, on the menus' own widgets (src/scenes/MenuWidgets): labelled
// buttons in the house look that grey out when they cannot act, panels and text lines.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/ui/ODButton.h"

namespace ZEB::editor {

// A labelled button (`go` holds the button; its "Text" child the label).
KW::ODButton* TextButton(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, const std::string& text, std::function<void()> action, float fontSize = 44);
// Shows whether the button can act: greyed, it takes no press.
void SetUsable(KW::ODButton* button, bool usable);
// A rounded panel of the menus' cream.
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size);
// A line (or lines) of text, left-aligned unless said.
engine::ui::Text* TextLine(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, float fontSize, const std::string& text = {},
                           engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleLeft);

}  // namespace ZEB::editor
