#pragma once
// Building blocks of the menu screens, made in code: screen canvases on the 1242 × 2208
// design, laid-out UI objects, pictures, labels, and menu buttons (an ODButton with the house
// state machine and its click wired to an action).
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/ODButton.h"

namespace ZEB::menu {

inline constexpr glm::vec2 kReference{1242, 2208};
inline const engine::Color kInk{0.23f, 0.18f, 0.18f, 1};
inline const engine::Color kOrange{0.957f, 0.639f, 0.251f, 1};
inline const engine::Color kCream{1.f, 0.945f, 0.84f, 1};
inline const engine::Color kSky{0.604f, 0.847f, 0.961f, 1};
// A blue button's fill: deep enough that its white label reads (kSky is too pale for one).
inline const engine::Color kBlueButton{0.2f, 0.5f, 0.75f, 1};
inline const engine::Color kDim{0.f, 0.f, 0.f, 0.45f};
inline const engine::Color kGold{1.f, 0.827f, 0.302f, 1};  // the stars' own yellow

// A term of the menus in the player's language.
std::string T(const char* term);
engine::ui::Canvas* ScreenCanvas(engine::GameObject* go, int sortingOrder);
engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size);
// An object that fills its parent.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent);
engine::ui::Image* Picture(engine::GameObject* go, const std::string& sprite,
                           engine::Color color = engine::Color::White());
engine::ui::Text* Label(engine::GameObject* go, float fontSize, const std::string& text = {},
                        engine::Color color = kInk);
// Gives a label a rim of `color`, `width` canvas units wide; returns it.
engine::ui::Text* Outlined(engine::ui::Text* text, engine::Color color, float width);
// Lowers a label's font size until its text fits on one line within `width` (canvas units).
void FitOnOneLine(engine::ui::Text& label, float width);
// Gives a menu button the house state machine, the game's sounds and `action` on selection.
void Wire(engine::GameObject* go, KW::ODButton* button, std::function<void()> action, bool repeatable);
// A menu button (or a button class derived from it) on `go`.
template <class B = KW::ODButton>
B* Button(engine::GameObject* go, std::function<void()> action, bool repeatable = true) {
  B* button = go->AddComponent<B>();
  Wire(go, button, std::move(action), repeatable);
  return button;
}
// The sound keys every menu button of the game plays.
KW::ODButtonSESO* ButtonSounds();

}  // namespace ZEB::menu
