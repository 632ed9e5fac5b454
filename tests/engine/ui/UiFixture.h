#pragma once
// A 200×200 headless screen with one overlay canvas (scale 1: canvas units are pixels, origin
// at the centre), scripted pointer input, and pixels read back from the drawn frame.
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace engine::ui {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(200, 200);
    engine().SetInputSource(&input);
    canvas = CreateCanvas("Canvas");
  }
  void TearDown() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EngineTest::TearDown();
  }

  // A coloured image: centre (x, y) in canvas units from the screen's centre, y up.
  Image* AddImage(const std::string& name, GameObject* parent, glm::vec2 centre, glm::vec2 size, Color color) {
    RectTransform* rt =
        CreateRect(name, parent ? parent : &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->SetColor(color);
    return img;
  }

  engine::Image Capture() { return RenderSystem::Get().CaptureScreen(); }
  // The pixel at screen point (x, y) from the bottom-left, as input reports positions.
  static Rgba8 At(const engine::Image& img, int x, int y) { return img.at(x, img.height() - 1 - y); }

  // Pointer steps, each delivered in its own frame.
  void Press(glm::vec2 p) { Step(InputEventType::PointerDown, p); }
  void Move(glm::vec2 p) { Step(InputEventType::PointerMove, p); }
  void Release(glm::vec2 p) { Step(InputEventType::PointerUp, p); }
  void Step(InputEventType type, glm::vec2 p) {
    input.Add(Time::frameCount() + 1, Pointer(type, p));
    Frames(1);
  }
  void Type(const std::string& text) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = text;
    input.Add(Time::frameCount() + 1, e);
    Frames(1);
  }
  void Tap(Key key) {
    input.KeyDown(Time::frameCount() + 1, key);
    input.KeyUp(Time::frameCount() + 2, key);
    Frames(2);
  }

  ScriptedInput input;
  Canvas* canvas = nullptr;
};

inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

}  // namespace engine::ui
