/*
 * Assembles menu screens from engine UI components. ScreenCanvas sets up a root that scales with
 * the screen, UiObject and Fill lay objects out beneath a parent, and Picture, Label and Outlined
 * give them their look. Wire turns an object that already carries an ODButton into a working one,
 * taking its sounds from ButtonSounds.
 */
#include "src/scenes/MenuWidgets.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ButtonAnimator.h"

namespace ZEB::menu {

namespace ui = engine::ui;

std::string T(const char* term) { return engine::Localization::Translate(term); }

ui::Canvas* ScreenCanvas(engine::GameObject* go, int sortingOrder) {
  auto* canvas = go->AddComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReference;
  // The whole design stays on screen at any shape (as the level camera keeps the design's
  // world in view): portrait screens narrower than the design fit its width, wider ones and
  // landscape windows its height.
  scaler->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;
  ui::EnsureRectTransform(*go);
  return canvas;
}

// Each step removes 6% of the starting size, not of the current one, and there are at most eight.
// A label of size 50 drops by 3 at a time and stops at 26 at the lowest, so a very long text can
// still be wider than `width`.
void FitOnOneLine(ui::Text& label, float width) {
  const float size = label.fontSize;
  for (int i = 0; i < 8 && label.preferredWidth() > width; ++i) label.fontSize -= size * 0.06f;
}

engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  ui::EnsureRectTransform(*go)->Place(anchor, anchor, size, position);
  return go;
}

engine::GameObject* Fill(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  ui::EnsureRectTransform(*go)->Stretch();
  return go;
}

ui::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color) {
  auto* image = go->AddComponent<ui::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  // Slicing keeps the round corners in shape when the box is stretched to another size.
  if (sprite == "ui_round_rect") image->type = ui::Image::Type::Sliced;
  image->SetColor(color);
  return image;
}

ui::Text* Label(engine::GameObject* go, float fontSize, const std::string& text, engine::Color color) {
  auto* t = go->AddComponent<ui::Text>(text);
  t->fontSize = fontSize;
  t->fontStyle = ui::FontStyle::Bold;
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
  // Keeps the label from catching the pointer in place of the button it lies on.
  t->raycastTarget = false;
  t->SetColor(color);
  return t;
}

ui::Text* Outlined(ui::Text* text, engine::Color color, float width) {
  text->outlineColor = color;
  text->outlineWidth = width;
  return text;
}

KW::ODButtonSESO* ButtonSounds() {
  static constexpr const char* kName = "ui/MenuButtonSE";
  if (auto* loaded = engine::Resources::Load<KW::ODButtonSESO>(kName)) return loaded;
  // Without the asset the buttons still click.
  auto so = std::make_unique<KW::ODButtonSESO>();
  so->SE.ButtonPushSE.keyName = engine::clips::kButtonPush;
  so->SE.PointerDownSE.keyName = engine::clips::kPointerDown;
  // The resource store takes ownership, under the name the asset would have had; callers get a
  // plain pointer.
  return static_cast<KW::ODButtonSESO*>(engine::Resources::Add(kName, std::move(so)));
}

void Wire(engine::GameObject* go, KW::ODButton* button, std::function<void()> action, bool repeatable) {
  auto* holder = go->AddComponent<KW::ButtonInfoHolder>();
  holder->info.repeatable = repeatable;
  // An empty action adds no listener, so the button still animates and sounds but runs nothing.
  if (action) holder->info.OnExecute.AddListener(std::move(action));
  button->_ButtonInfoHolder = holder;
  button->_Animator = go->AddComponent<engine::Animator>(KW::ODButtonAnimatorController());
  button->baseSE = ButtonSounds();
}

}  // namespace ZEB::menu
