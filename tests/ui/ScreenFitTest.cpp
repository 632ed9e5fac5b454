// Named canvas orders, the camera fit, tall-screen margins, label groups and touch sizes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/CanvasSortOrder.h"
#include "src/ui/UiHelpers.h"
#include "src/ui/fit/CanvasLimitter.h"
#include "src/ui/fit/DesignCameraFit.h"
#include "src/ui/fit/TouchSize.h"
#include "tests/support/EngineFixture.h"

namespace {

class ScreenFitTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    engine::Screen::SetPointScale(1);
    EngineTest::TearDown();
  }
};

TEST_F(ScreenFitTest, NamedOrdersAreNumberedByPositionAndLookedUpById) {
  KW::CanvasSortOrderSO so;
  // The first field of an entry is the sort order, left at 0 for OnValueChange to fill in. The
  // last is the id, where 0 asks for a new one.
  so.listMinus = {{0, "Back", 0}, {0, "Far", 7}};
  so.listPlus = {{0, "Hud", 0}, {0, "Popup", 0}, {0, "Fade", 0}};
  // Orders come from list positions in steps of ten. The minus list counts up towards -10000, so
  // two entries get -10020 and -10010; the plus list counts up from 10000.
  so.OnValueChange();
  EXPECT_EQ(so.listMinus[0].sortOrder, -10020);
  EXPECT_EQ(so.listMinus[1].sortOrder, -10010);
  EXPECT_EQ(so.listPlus[0].sortOrder, 10000);
  EXPECT_EQ(so.listPlus[2].sortOrder, 10020);
  EXPECT_EQ(so.listMinus[1].id, 7);  // kept
  // Id 0 stands for the DEFAULT choice, so no real entry may keep it.
  for (const auto* list : {&so.listMinus, &so.listPlus})
    for (const auto& e : *list) EXPECT_NE(e.id, 0);
  EXPECT_NE(so.listPlus[0].id, so.listPlus[1].id);

  // The shipped table: every canvas order of the game comes from it.
  ASSERT_NE(KW::CanvasSortOrderSO::Ins(), nullptr);
  const std::int32_t popup = KW::CanvasSortOrder::IdOf("Popup");
  ASSERT_NE(popup, 0);
  EXPECT_GE(KW::CanvasSortOrderSO::Get(popup).sortOrder, 10000);
  // An unknown id yields the DEFAULT entry rather than a failure.
  EXPECT_EQ(KW::CanvasSortOrderSO::Get(12345).name, "DEFAULT");
  auto choices = KW::CanvasSortOrderSO::SortOrderList();
  bool sawDefault = false;
  for (const auto& [label, id] : choices) {
    if (id == 0) {
      EXPECT_EQ(label, "(______) DEFAULT");
      sawDefault = true;
    }
  }
  EXPECT_TRUE(sawDefault);
  EXPECT_EQ(choices.front().first, "(-10010) Background");

  engine::GameObject* go = engine::CreateGameObject("Canvas");
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  auto* order = go->AddComponent<KW::CanvasSortOrder>();
  order->id = popup;
  // The offset is added to the table order; with steps of ten, offsets up to 9 stay below the next
  // entry.
  order->plus = 3;
  order->SetCanvas();
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, KW::CanvasSortOrderSO::Get(popup).sortOrder + 3);
}

// The design area stays whole: a narrower screen than 9:16 shows more height, a wider one (a
// landscape window) more width at the design's height; the fit follows a change of shape.
TEST_F(ScreenFitTest, CameraKeepsTheDesignAreaWholeOnEveryShape) {
  struct Case {
    int w, h;
    float size;
  };
  engine::GameObject* go = engine::CreateGameObject("Cam");
  auto* cam = go->AddComponent<engine::Camera>();
  go->AddComponent<ZEB::DesignCameraFit>();
  for (const Case& c : {Case{1080, 1920, 5.f}, Case{1080, 2340, 5.f * 2340 / 1920}, Case{1440, 2560, 5.f},
                        Case{1280, 720, 5.f}, Case{540, 1200, 5.f * (1242.f / 2208) / (540.f / 1200)}}) {
    engine::Screen::SetSize(c.w, c.h);
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4) << c.w << "x" << c.h;
    EXPECT_GE(cam->orthographicSize * cam->aspect(), ZEB::DesignCameraFit::DESIGN_HEIGHT / 2 * (1242.f / 2208) - 1e-4)
        << "the design's width is in view";
  }
}

// A level's range wider than the view on one side moves the camera aside; wider than the view
// altogether, the camera shows more and centres on it.
TEST_F(ScreenFitTest, CameraKeepsALevelsRangeInView) {
  engine::Screen::SetSize(1080, 1920);
  engine::GameObject* go = engine::CreateGameObject("Cam");
  auto* cam = go->AddComponent<engine::Camera>();
  auto* fit = go->AddComponent<ZEB::DesignCameraFit>();
  const float aspect = 1080.f / 1920;
  const float half = 5.f * aspect, margin = ZEB::DesignCameraFit::EDGE_MARGIN;

  ZEB::DesignCameraFit::View v = fit->ViewFor(aspect, 0);
  EXPECT_FLOAT_EQ(v.x, 0);  // nothing kept: where it stands

  fit->KeepInView(-1, 3, 0);
  v = fit->ViewFor(aspect, 0);
  EXPECT_FLOAT_EQ(v.orthographicSize, 5.f);
  EXPECT_NEAR(v.x, 3 + margin - half, 1e-5);
  EXPECT_NEAR(go->transform().position().x, v.x, 1e-5);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.f);

  fit->KeepInView(-4, 4, 1);
  v = fit->ViewFor(aspect, 1);
  EXPECT_NEAR(v.orthographicSize * aspect, 4 + margin, 1e-5);
  EXPECT_NEAR(v.x, 0, 1e-5);
}

TEST_F(ScreenFitTest, TallScreenMarginsAndTheirCaps) {
  KW::CanvasLimitMax cap;
  cap.top = 100;
  // A negative cap means no cap on that side.
  cap.bottom = -1;
  // The pair is (top, bottom). At width 1080 the design height is 1920, so 2400 leaves 480 spare,
  // 240 for each side. Screens no taller than 9:16 get zero, not negative margins.
  EXPECT_EQ(KW::CanvasLimitter::Margins(1080, 2400, nullptr), glm::vec2(240, 240));
  EXPECT_EQ(KW::CanvasLimitter::Margins(1080, 2400, &cap), glm::vec2(100, 240));
  EXPECT_EQ(KW::CanvasLimitter::Margins(1440, 2560, nullptr), glm::vec2(0, 0));
  EXPECT_EQ(KW::CanvasLimitter::Margins(1200, 1600, nullptr), glm::vec2(0, 0));

  engine::Screen::SetSize(1080, 2400);
  engine::GameObject* go = engine::CreateGameObject("Panel");
  auto* rect = go->AddComponent<engine::ui::RectTransform>();
  rect->Stretch();
  auto* limit = go->AddComponent<KW::CanvasLimitter>();
  Frames(1);
  // The bottom margin raises offsetMin, while the top margin enters offsetMax with a minus sign.
  EXPECT_EQ(rect->offsetMin(), glm::vec2(0, 240));
  EXPECT_EQ(rect->offsetMax(), glm::vec2(0, -240));
  limit->ClearLimit();
  EXPECT_EQ(rect->offsetMin(), glm::vec2(0, 0));
}

TEST_F(ScreenFitTest, LabelGroupShowsOneLabel) {
  auto* handler = engine::CreateGameObject("Labels")->AddComponent<KW::TextLabelHandler>();
  for (int i = 0; i < 3; ++i)
    handler->textLabelArray.emplace_back(
        engine::CreateGameObject("L" + std::to_string(i), &handler->gameObject())->AddComponent<engine::ui::Text>());
  handler->SetActive(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(handler->Get(i)->gameObject().activeSelf(), i == 1);
  handler->SetText("hi");
  handler->Refresh();
  // Label 2 is inactive here, so the text must reach hidden labels as well.
  EXPECT_EQ(handler->Get(2)->text(), "hi");
  EXPECT_FLOAT_EQ(handler->Get(0)->fontSize, 36.f);
}

// A round button of 170 units on the menus' canvas (the design fitted to the screen's short
// side): grown on a phone on its side, left alone upright and on a desktop window.
TEST_F(ScreenFitTest, ButtonsGrowToATouchTargetWhereTheDesignIsFittedSmall) {
  struct Case {
    int w, h;
    float pointScale;
    float growth;  // expected
  } cases[] = {
      {2532, 1170, 3.f, 1.466f},  // 844 x 390 points, a phone on its side
      {1215, 2160, 3.f, 1.f},     // 405 x 720 points, upright: 57 points across
      {1280, 720, 1.f, 1.f},      // a desktop window
  };
  engine::GameObject* canvasGo = engine::CreateGameObject("Canvas");
  canvasGo->AddComponent<engine::ui::Canvas>();
  auto* scaler = canvasGo->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1242, 2208};  // the menus' design
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::Expand;
  for (const Case& c : cases) {
    const float perUnit = scaler->ComputeScaleFactor({static_cast<float>(c.w), static_cast<float>(c.h)});
    EXPECT_NEAR(KW::TouchSize::Growth(170, perUnit, c.pointScale, KW::TouchSize::kMinPoints), c.growth, 0.01f)
        << c.w << "x" << c.h;
  }

  // On the canvas: the button, its place from its corner and its icon grow alike.
  engine::Screen::SetSize(2532, 1170);
  engine::Screen::SetPointScale(3);
  engine::ui::EnsureRectTransform(*canvasGo);
  engine::GameObject* button = engine::CreateGameObject("Button", canvasGo);
  engine::ui::EnsureRectTransform(*button)->Place({1, 0}, {1, 0}, {170, 170}, {-130, 120});
  engine::GameObject* icon = engine::CreateGameObject("Icon", button);
  engine::ui::EnsureRectTransform(*icon)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {110, 110}, {0, 0});
  button->AddComponent<KW::TouchSize>();
  Frames(2);
  const auto* rect = button->GetComponent<engine::ui::RectTransform>();
  EXPECT_NEAR(rect->sizeDelta().x, 170 * 1.466f, 1.f);
  EXPECT_NEAR(rect->anchoredPosition().x, -130 * 1.466f, 1.f);
  EXPECT_NEAR(icon->GetComponent<engine::ui::RectTransform>()->sizeDelta().x, 110 * 1.466f, 1.f);
}

}  // namespace
