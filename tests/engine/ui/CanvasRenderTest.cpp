// Canvases drawn offscreen, checked at known pixels: fills, sliced sprites, rich-text colours,
// canvas ordering, anchors that follow the screen, masks and the canvas scaler.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

// Pixels are compared exactly, so samples are taken inside flat areas and away from edges.
constexpr Rgba8 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// One fill setting with a pixel that must be painted and one that must stay background.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  // Its meaning depends on the method: 0 is the left side for Horizontal but the bottom for
  // Vertical.
  int origin;
  float amount;
  // Screen pixels, with y counted upwards from the bottom.
  glm::ivec2 inside, outside;
};

// UiTest already brings in ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second copy of that base.
class FilledImage : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// The image covers screen pixels 50..150 on both axes.
TEST_P(FilledImage, CoversOnlyItsFraction) {
  const FillCase& c = GetParam();
  // With no parent given, the image goes on the fixture's own canvas, placed relative to the
  // centre of the 200 by 200 screen.
  Image* img = AddImage("gauge", nullptr, {0, 0}, {100, 100}, Color::Red());
  img->type = Image::Type::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->SetFillAmount(c.amount);
  Frames(1);
  // The qualified name is needed: in this namespace plain Image is the UI element, while this is
  // the captured picture.
  const engine::Image shot = Capture();
  EXPECT_EQ(At(shot, c.inside.x, c.inside.y), kRed);
  EXPECT_EQ(At(shot, c.outside.x, c.outside.y), kBlack);
}

// A 0.4 fill from the left covers x 50 to 90, so 85 is red and 95 black; from the right it covers
// 110 to 150. The radial quarter goes clockwise from the bottom and fills the lower left. Radial90
// at one half turns about the lower left corner from the upright edge to the diagonal, so (60,
// 120) is painted and (120, 60) is not.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(
        FillCase{"HorizontalFromLeft40", Image::FillMethod::Horizontal, 0, 0.4f, {85, 100}, {95, 100}},
        FillCase{"HorizontalFromRight40", Image::FillMethod::Horizontal, 1, 0.4f, {115, 100}, {105, 100}},
        FillCase{"VerticalFromBottom40", Image::FillMethod::Vertical, 0, 0.4f, {100, 85}, {100, 95}},
        FillCase{"Radial360QuarterFromBottom", Image::FillMethod::Radial360, 0, 0.25f, {70, 70}, {130, 70}},
        FillCase{"Radial360QuarterLeavesTopLeft", Image::FillMethod::Radial360, 0, 0.25f, {70, 70}, {70, 130}},
        FillCase{"Radial90HalfFromBottomLeft", Image::FillMethod::Radial90, 0, 0.5f, {60, 120}, {120, 60}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(UiTest, FillAmountIsClampedAndZeroDrawsNothing) {
  Image* img = AddImage("gauge", nullptr, {0, 0}, {100, 100}, Color::Red());
  img->type = Image::Type::Filled;
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.f);
  img->SetFillAmount(-0.2f);
  EXPECT_EQ(img->fillAmount(), 0.f);
  Frames(1);
  const engine::Image shot = Capture();
  // Both samples lie one pixel inside opposite corners of the image, where even a sliver of fill
  // would show.
  EXPECT_EQ(At(shot, 51, 51), kBlack);
  EXPECT_EQ(At(shot, 149, 149), kBlack);
}

// A 16-pixel sprite whose 4-pixel frame is red and whose middle is blue.
SpritePtr FramedSprite() {
  engine::Image pic(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) pic.at(x, y) = (x < 4 || y < 4 || x >= 12 || y >= 12) ? kRed : kBlue;
  // The border of 4 on each side must match the painted frame, or slicing would cut through the
  // red or take in some blue.
  Sprite s{"framed", std::make_shared<Texture>(pic), {0, 0, 16, 16}, {0.5f, 0.5f}, 100.f, {4, 4, 4, 4}};
  return std::make_shared<Sprite>(s);
}

TEST_F(UiTest, SlicedImageKeepsItsBordersThin) {
  // White leaves the sprite's own colours unchanged, which the exact comparisons below need.
  Image* sliced = AddImage("sliced", nullptr, {0, 0}, {100, 100}, Color::White());
  sliced->SetSprite(FramedSprite());
  sliced->type = Image::Type::Sliced;
  Frames(1);
  engine::Image shot = Capture();
  EXPECT_EQ(At(shot, 51, 51), kRed);   // inside the 4-unit border
  EXPECT_EQ(At(shot, 60, 60), kBlue);  // already the middle
  sliced->type = Image::Type::Simple;  // stretched: the border is a quarter of the size
  Frames(1);
  shot = Capture();
  // 16 pixels stretched to 100 make the 4-pixel border 25 wide, so red now reaches from 50 to 75.
  EXPECT_EQ(At(shot, 60, 60), kRed);
}

TEST_F(UiTest, RichTextLabelDrawsEachRunInItsColour) {
  // Centred on the screen, the label covers rows 60 to 140, the same rows that count scans. Both
  // runs hold the same three letters, so they meet at x = 100.
  RectTransform* rt = CreateRect("label", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
  auto* label = rt->gameObject().AddComponent<Text>("<color=red>MMM</color><color=#0000ff>MMM</color>");
  label->fontSize = 30;
  label->fontStyle = FontStyle::Bold;
  label->alignment = TextAnchor::MiddleCenter;
  Frames(1);
  const engine::Image shot = Capture();
  auto count = [&](int x0, int x1, auto pred) {
    int n = 0;
    for (int y = 60; y < 140; ++y)
      for (int x = x0; x < x1; ++x) n += pred(At(shot, x, y)) ? 1 : 0;
    return n;
  };
  // The thresholds leave out blended edge pixels, which belong to neither colour.
  auto red = [](Rgba8 p) { return p.r > 200 && p.g < 40 && p.b < 40; };
  auto blue = [](Rgba8 p) { return p.b > 200 && p.r < 40 && p.g < 40; };
  EXPECT_GT(count(0, 100, red), 100);  // the red run stands left of the centre...
  // The scan stops two pixels short of the centre, leaving room for a glyph edge that spills over.
  EXPECT_EQ(count(0, 98, blue), 0);
  EXPECT_GT(count(100, 200, blue), 100);  // ...the blue run right of it
  EXPECT_EQ(count(102, 200, red), 0);
  EXPECT_EQ(At(shot, 100, 20), kBlack);  // nothing outside the text's line
}

TEST_F(UiTest, LabelAlignsInItsRectangleAndFadesWithItsAlpha) {
  RectTransform* rt = CreateRect("label", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* label = rt->gameObject().AddComponent<Text>("<color=yellow>##</color>");
  label->fontSize = 40;
  label->alignment = TextAnchor::LowerRight;
  Frames(1);
  // Takes a fresh capture on each call, so the same helper works before and after the fade. Yellow
  // has a full red channel, so testing red is enough.
  auto lit = [&](int x0, int y0, int x1, int y1) {
    const engine::Image shot = Capture();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(shot, x, y).r > 128 ? 1 : 0;
    return n;
  };
  EXPECT_GT(lit(120, 0, 200, 60), 50);  // lower right
  // Everything above the bottom 60 rows, across the full width.
  EXPECT_EQ(lit(0, 60, 200, 200), 0);
  label->SetAlpha(0.f);  // a tag's colour keeps the label's alpha
  Frames(1);
  EXPECT_EQ(lit(120, 0, 200, 60), 0);
}

TEST_F(UiTest, CanvasesDrawInSortOrderWithOverridesAndOverlaysLast) {
  // `canvas` (order 0) holds a nested canvas that overrides its order.
  auto* camObj = CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::Black();

  // The front canvas is made first and the back one second, so drawing in creation order would
  // give the wrong picture.
  Canvas* front = CreateCanvas("front", RenderMode::ScreenSpaceOverlay, 5);
  AddImage("green", &front->gameObject(), {0, 0}, {200, 200}, Color::Green());
  Canvas* back = CreateCanvas("back", RenderMode::ScreenSpaceOverlay, 1);  // made later, drawn earlier
  AddImage("red", &back->gameObject(), {0, 0}, {200, 200}, Color::Red());
  Image* nestedImg = AddImage("nested", &back->gameObject(), {-50, 0}, {40, 40}, Color::Blue());
  auto* nested = nestedImg->gameObject().AddComponent<Canvas>();
  // Without the override the nested canvas would sort with its parent at order 1 and vanish under
  // the green.
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  // The high order of 100 is deliberate: it must not lift a camera canvas above overlays of order
  // 1 and 5.
  Canvas* withCamera = CreateCanvas("camera", RenderMode::ScreenSpaceCamera, 100);
  withCamera->worldCamera = cam;
  AddImage("white", &withCamera->gameObject(), {50, 0}, {40, 40}, Color::White());
  Frames(1);
  const engine::Image shot = Capture();
  EXPECT_EQ(At(shot, 100, 180), kGreen);  // order 5 over order 1
  EXPECT_EQ(At(shot, 50, 100), kBlue);    // the override's 10 beats 5
  EXPECT_EQ(At(shot, 150, 100), kGreen);  // camera canvases lie under every overlay
  // renderOrder gives the final drawing position across both kinds of canvas, lowest first.
  EXPECT_LT(withCamera->renderOrder(), back->renderOrder());
  EXPECT_LT(back->renderOrder(), front->renderOrder());

  cam->SetEnabled(false);  // a camera canvas is seen only through its camera
  front->SetEnabled(false);
  Frames(1);
  // With the green gone, the red canvas shows here; the nested blue reaches only from x 30 to 70.
  EXPECT_EQ(At(Capture(), 150, 100), kRed);
}

TEST_F(UiTest, AnchoredElementsFollowTheScreenEdges) {
  // Anchors and pivot all sit at the top right, so the square hangs inward from that corner and
  // covers 180 to 200 on both axes.
  RectTransform* corner = CreateRect("corner", &canvas->gameObject(), {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1});
  corner->gameObject().AddComponent<Image>()->SetColor(Color::Red());
  // Anchored to both bottom corners, so the size is relative to the screen: -20 makes the bar 180
  // wide here, from x 10 to 190.
  RectTransform* bar = CreateRect("bar", &canvas->gameObject(), {0, 0}, {1, 0}, {0, 5}, {-20, 10}, {0.5f, 0.5f});
  bar->gameObject().AddComponent<Image>()->SetColor(Color::Green());
  Frames(1);
  engine::Image shot = Capture();
  EXPECT_EQ(At(shot, 195, 195), kRed);
  EXPECT_EQ(At(shot, 175, 175), kBlack);
  EXPECT_EQ(At(shot, 15, 5), kGreen);
  EXPECT_EQ(At(shot, 5, 5), kBlack);  // inset by 10 at each end

  // The stretched bar must grow to 300 - 20 = 280, while the corner square keeps its size and
  // anchored position and simply moves along.
  Screen::SetSize(300, 240);
  Frames(1);
  shot = Capture();
  EXPECT_EQ(At(shot, 295, 235), kRed);
  EXPECT_EQ(At(shot, 285, 5), kGreen);
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(bar->rect().w, 280.f);
}

TEST_F(UiTest, MaskClipsTheElementsBelowIt) {
  // Fully transparent, which shows that clipping follows the rectangle and not what the viewport
  // paints.
  Image* viewport = AddImage("viewport", nullptr, {0, 0}, {40, 40}, Color::Clear());
  viewport->gameObject().AddComponent<RectMask2D>();
  AddImage("wide", &viewport->gameObject(), {0, 0}, {160, 20}, Color::Red());
  Frames(1);
  const engine::Image shot = Capture();
  EXPECT_EQ(At(shot, 100, 100), kRed);
  // The wide image spans x 20 to 180, but the mask cuts it to 80 to 120.
  EXPECT_EQ(At(shot, 130, 100), kBlack);
}

TEST_F(UiTest, ScalerFitsTheReferenceResolution) {
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {400, 400};
  AddImage("half", nullptr, {0, 0}, {200, 40}, Color::Red());
  Frames(1);
  // 200 / 400. The 200-unit image therefore covers 100 pixels, x 50 to 150; unscaled it would also
  // have painted x = 45.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  const engine::Image shot = Capture();
  EXPECT_EQ(At(shot, 55, 100), kRed);
  EXPECT_EQ(At(shot, 45, 100), kBlack);
}

TEST(CanvasScalerFactor, MatchesWidthHeightOrBoth) {
  // Not attached to any canvas: the factor is worked out from the settings and the size passed in.
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {1080, 1920};
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({540, 960}), 0.5f);
  // The match value starts at 0, which means width alone: 1080 / 1080.
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1080, 2340}), 1.f);  // width matched
  s.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1080, 2340}), 2340.f / 1920.f);
  s.referenceResolution = {100, 100};
  s.matchWidthOrHeight = 0.5f;
  // The ratios 1 and 4 have base-2 logarithms 0 and 2, whose mean 1 gives 2. A plain average would
  // be 2.5.
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({100, 400}), 2.f);  // halfway between x1 and x4 in log space
  s.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  // Expand takes the smaller ratio and Shrink the larger, both leaving the match value of 0.5
  // unused.
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({100, 400}), 1.f);
  s.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({100, 400}), 4.f);
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 1.5f;
  // In this mode the fixed factor is returned and the screen size plays no part.
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({100, 400}), 1.5f);
}

}  // namespace
}  // namespace engine::ui
