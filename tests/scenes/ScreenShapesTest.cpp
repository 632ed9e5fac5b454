// Every screen shape the game meets (phones in portrait, landscape windows, full screen): the
// HUD, the menu buttons and the clear screen keep apart and on screen, and every shipped level's
// objects stay inside the visible part of the screen that no control covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "src/menus/ClearPrizeseUI.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/level/Data.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/props/ExplodeBox.h"
#include "src/play/props/FlipBox.h"
#include "src/play/props/Floor.h"
#include "src/play/props/GoalBox.h"
#include "src/scenes/LevelMenus.h"
#include "src/ui/ODButton.h"
#include "tests/play/LevelFixture.h"

namespace {

using engine::RectF;

struct Shape {
  int w, h;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
// Phones in portrait (16:9, 19.5:9), landscape windows, and a full-screen desktop.
const Shape kShapes[] = {{540, 960}, {1080, 1920}, {1080, 2340}, {1280, 720}, {900, 600}, {1920, 1080}};

struct Named {
  std::string name;
  RectF rect;  // screen pixels, from the bottom left
};

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}
bool Inside(const RectF& r, const RectF& screen) {
  return r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f && r.xMax() <= screen.xMax() + 0.5f &&
         r.yMax() <= screen.yMax() + 0.5f;
}
std::string Describe(const RectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// A UI object's rectangle on screen.
RectF ScreenRect(engine::GameObject& go) {
  const auto* rect = go.GetComponent<engine::ui::RectTransform>();
  const auto* canvas = go.GetComponentInParent<engine::ui::Canvas>(true);
  const glm::ivec2 screen{engine::Screen::width(), engine::Screen::height()};
  rect->SyncPosition();
  const auto m = canvas ? canvas->ElementToPixels(rect->transform(), screen) : std::nullopt;
  if (!m) return {};
  const RectF px = engine::ui::BoundsOf(*m, rect->rect());  // y down
  return {px.x, static_cast<float>(screen.y) - px.yMax(), px.w, px.h};
}

// The screen rectangle of every sprite drawn under `go` (active ones), through the main camera.
RectF SpritesOnScreen(engine::GameObject& go) {
  const engine::Camera& cam = *engine::Camera::main();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (engine::SpriteRenderer* r : go.GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!r->enabled()) continue;
    const RectF b = r->LocalBounds();
    for (const glm::vec2 corner :
         {glm::vec2{b.x, b.y}, glm::vec2{b.xMax(), b.y}, glm::vec2{b.x, b.yMax()}, glm::vec2{b.xMax(), b.yMax()}}) {
      const glm::vec3 s = cam.WorldToScreenPoint(r->transform().TransformPoint({corner, 0}));
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class ScreenShapesTest : public play_test::LevelTest {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    LevelTest::TearDown();
  }
  // The UI object of that name whose parent has that name (shown or not: where it would show).
  static RectF Control(const std::string& parent, const std::string& name) {
    for (engine::ui::RectTransform* r : engine::FindObjectsOfType<engine::ui::RectTransform>(true)) {
      engine::GameObject& go = r->gameObject();
      if (go.name() == name && go.transform().parent() && go.transform().parent()->gameObject().name() == parent)
        return ScreenRect(go);
    }
    ADD_FAILURE() << "no " << name << " under " << parent;
    return {};
  }
  // The controls over the play: the HUD's and the menu buttons (the help's hint and skip
  // where they show when they do).
  static std::vector<Named> HudControls() {
    std::vector<Named> out;
    for (const char* name : {"Home", "Retry", "LevelText", "ClearTimer"})
      out.push_back({name, Control("HudCanvas", name)});
    for (const char* name : {"SkinButton", "ColorButton", "SoundToggle", "HintButton", "SkipButton"})
      out.push_back({name, Control("MenuButtons", name)});
    out.push_back({"hint caption", Control("HintButton", "Caption")});
    return out;
  }
  // What a level puts on screen that must be seen whole: boxes, kittens, cats.
  static std::vector<Named> LevelObjects() {
    std::vector<Named> out;
    auto add = [&](const char* kind, engine::Component* c) { out.push_back({kind, SpritesOnScreen(c->gameObject())}); };
    for (auto* c : engine::FindObjectsOfType<ZEB::GoalBox>()) add("goal box", c);
    for (auto* c : engine::FindObjectsOfType<ZEB::FlipBox>()) add("flip box", c);
    for (auto* c : engine::FindObjectsOfType<ZEB::ExplodeBox>()) add("explode box", c);
    for (auto* c : engine::FindObjectsOfType<ZEB::Kitty>()) add("kitten", c);
    for (auto* c : engine::FindObjectsOfType<ZEB::StretchAnimal>()) add("cat", c);
    return out;
  }
  // Floors may run off the screen; the part on screen stays clear of the controls.
  static std::vector<Named> FloorsOnScreen(const RectF& screen) {
    std::vector<Named> out;
    for (auto* f : engine::FindObjectsOfType<ZEB::Floor>()) {
      RectF r = SpritesOnScreen(f->gameObject());
      const float x0 = std::max(r.x, screen.x), x1 = std::min(r.xMax(), screen.xMax());
      if (x1 <= x0) continue;
      out.push_back({"floor", {x0, r.y, x1 - x0, r.h}});
    }
    return out;
  }
};

TEST_F(ScreenShapesTest, EveryLevelsObjectsStayOnScreenAndClearOfTheControls) {
  const int levels = ZEB::Data::Ins()->NumberOfLevel();
  ASSERT_GT(levels, 0);
  for (const Shape& shape : kShapes) {
    engine::Screen::SetSize(shape.w, shape.h);
    const RectF screen{0, 0, static_cast<float>(shape.w), static_cast<float>(shape.h)};
    for (int level = 1; level <= levels; ++level) {
      SCOPED_TRACE(shape.Name() + ", level " + std::to_string(level));
      Start(level);
      const std::vector<Named> controls = HudControls();
      for (const Named& c : controls) EXPECT_TRUE(Inside(c.rect, screen)) << c.name << " " << Describe(c.rect);
      std::vector<Named> objects = LevelObjects();
      for (const Named& o : objects)
        EXPECT_TRUE(Inside(o.rect, screen)) << o.name << " cut by the edge " << Describe(o.rect);
      for (const Named& f : FloorsOnScreen(screen)) objects.push_back(f);
      for (const Named& o : objects)
        for (const Named& c : controls)
          EXPECT_FALSE(Overlap(o.rect, c.rect))
              << c.name << " " << Describe(c.rect) << " covers a " << o.name << " " << Describe(o.rect);
    }
  }
}

TEST_F(ScreenShapesTest, TheClearScreenKeepsItsPartsApartAndOnScreen) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.Name());
    engine::Screen::SetSize(shape.w, shape.h);
    const RectF screen{0, 0, static_cast<float>(shape.w), static_cast<float>(shape.h)};
    Start(1);
    ZEB::GameClearScreen& clear = *ZEB::GameClearScreen::Ins();
    clear.Show();
    clear.button->SetActive(true);
    ZEB::ClearPrizeseUI::Ins()->Show(0, 50);
    Frames(40);
    std::vector<Named> parts;
    for (const char* name : {"Title", "NewRecord", "Score"}) parts.push_back({name, Control("Screen", name)});
    for (const char* name : {"Retry", "Next"})
      parts.push_back({std::string("clear screen ") + name, Control("Buttons", name)});
    parts.push_back({"prize gauge", Control("Screen", "Gauge")});
    parts.push_back({"prize percentage", Control("Gauge", "Percent")});
    parts.push_back({"prize star", Control("Gauge", "Effect")});
    for (const Named& c : HudControls())
      if (c.name != "SkinButton") parts.push_back(c);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(Inside(parts[i].rect, screen)) << parts[i].name << " " << Describe(parts[i].rect);
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        if (parts[i].name.rfind("prize", 0) != 0 || parts[j].name.rfind("prize", 0) != 0) {  // the gauge's own parts
          EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect))
              << parts[i].name << " " << Describe(parts[i].rect) << " overlaps " << parts[j].name << " "
              << Describe(parts[j].rect);
        }
    }
  }
}

// In either language, a button's label stays within the button (every text button of the
// game lives in the level's menus, the hidden ones made here as on their first opening).
TEST_F(ScreenShapesTest, EveryButtonLabelFitsItsButton) {
  for (const char* language : {"en", "ja"}) {
    SCOPED_TRACE(language);
    engine::Localization::SetLanguage(language);
    Start(1);
    ZEB::BuildDeferredMenus();
    int labels = 0;
    for (KW::ODButton* button : engine::FindObjectsOfType<KW::ODButton>(true)) {
      auto* box = button->GetComponent<engine::ui::RectTransform>();
      for (engine::ui::Text* label : button->gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
        if (label->text().empty()) continue;
        ++labels;
        EXPECT_LE(label->preferredWidth(), box->rect().w) << button->gameObject().name() << ": " << label->text();
      }
    }
    EXPECT_GT(labels, 5);
  }
  engine::Localization::SetLanguage("en");
}

}  // namespace
