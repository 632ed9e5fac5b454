// The offscreen back-end and the painter: exact coverage, anti-aliased edges, clipping,
// render targets, textures, and the same pixels on every run.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {
namespace {

Rgba8 At(const SoftwareRenderDevice& d, int x, int y) { return d.screen().at(x, y); }

class PainterTest : public ::testing::Test {
 protected:
  SoftwareRenderDevice device{64, 64};
  Painter painter{device};
  void SetUp() override { painter.Clear(Color::Black()); }
};

TEST_F(PainterTest, QuadHalvesBlendEachPixelOnceAlongTheirSharedEdge) {
  // A half-transparent square made of two triangles: a pixel covered twice would be brighter.
  painter.FillRect({0, 0, 64, 64}, Color(1, 1, 1, 0.5f));
  painter.Flush();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(At(device, x, y), (Rgba8{128, 128, 128, 255})) << x << "," << y;
}

TEST_F(PainterTest, AlignedRectanglesAreCrispAndRotatedShapesSoft) {
  painter.FillRect({10, 10, 20, 20}, Color::Red());
  painter.FillCircle({48, 48}, 10, Color::Green());
  painter.Flush();
  EXPECT_EQ(At(device, 10, 10), (Rgba8{255, 0, 0, 255}));  // first pixel inside: full
  EXPECT_EQ(At(device, 29, 29), (Rgba8{255, 0, 0, 255}));  // last pixel inside: full
  EXPECT_EQ(At(device, 9, 15), (Rgba8{0, 0, 0, 255}));     // just outside: untouched
  EXPECT_EQ(At(device, 30, 15), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(At(device, 48, 48).g, 255);
  // On the circle's rim, at 45 degrees, the pixel is partly covered.
  const auto g = At(device, 54, 55).g;  // its centre lies 9.9 pixels from the circle's
  EXPECT_GT(g, 20);
  EXPECT_LT(g, 235);
}

TEST_F(PainterTest, ClipRectanglesNestByIntersection) {
  painter.PushClip({0, 0, 32, 64});
  painter.PushClip({16, 0, 48, 16});  // intersected: x 16..31, y 0..15
  painter.FillRect({0, 0, 64, 64}, Color::White());
  painter.PopClip();
  painter.FillRect({0, 40, 64, 8}, Color::Blue());  // only the outer clip now: x < 32
  painter.PopClip();
  painter.Flush();
  EXPECT_EQ(At(device, 16, 0).r, 255);
  EXPECT_EQ(At(device, 31, 15).r, 255);
  EXPECT_EQ(At(device, 15, 0).r, 0);
  EXPECT_EQ(At(device, 32, 0).r, 0);
  EXPECT_EQ(At(device, 16, 16).r, 0);
  EXPECT_EQ(At(device, 31, 44).b, 255);
  EXPECT_EQ(At(device, 32, 44).b, 0);
}

TEST_F(PainterTest, TexturesDrawMirroredAndTinted) {
  Image img(2, 1);
  img.at(0, 0) = {255, 0, 0, 255};
  img.at(1, 0) = {0, 0, 255, 255};
  Texture tex(img);
  painter.DrawTexture(tex, {0, 0, 2, 1}, {0, 0, 32, 8});
  painter.DrawTexture(tex, {0, 0, 2, 1}, {0, 16, 32, 8}, Color::White(), /*flipX=*/true);
  painter.DrawTexture(tex, {0, 0, 2, 1}, {0, 32, 32, 8}, Color(0.5f, 0.5f, 0.5f, 1));
  painter.Flush();
  EXPECT_EQ(At(device, 2, 4), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(device, 30, 4), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(At(device, 2, 20), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(At(device, 30, 20), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(device, 2, 36), (Rgba8{128, 0, 0, 255}));
}

TEST_F(PainterTest, ChangedTexturesAreUploadedAgain) {
  Texture tex(Image(1, 1, {255, 0, 0, 255}));
  painter.DrawTexture(tex, {0, 0, 1, 1}, {0, 0, 8, 8});
  tex.SetImage(Image(1, 1, {0, 255, 0, 255}));
  painter.DrawTexture(tex, {0, 0, 1, 1}, {8, 0, 8, 8});
  painter.Flush();
  EXPECT_EQ(At(device, 4, 4).r, 255);
  EXPECT_EQ(At(device, 12, 4).g, 255);
}

// A texture painted region by region holds no pixels itself: the device makes it, clear
// where nothing is painted, on the first draw after a region, and takes each later region in.
TEST_F(PainterTest, TexturesPaintedByRegionsLiveOnTheDeviceOnly) {
  const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  Texture tex{Image()};
  painter.DrawTexture(tex, {0, 0, 4, 2}, {0, 0, 64, 16});  // nothing painted yet: nothing drawn
  tex.AddRegion({4, 2}, 0, 0, Image(2, 2, red));
  EXPECT_TRUE(tex.released());
  EXPECT_TRUE(tex.image().empty());
  EXPECT_EQ(tex.width(), 4);
  EXPECT_EQ(tex.height(), 2);
  painter.DrawTexture(tex, {0, 0, 4, 2}, {0, 16, 64, 16});
  tex.AddRegion({4, 2}, 2, 0, Image(2, 2, green));
  painter.DrawTexture(tex, {0, 0, 4, 2}, {0, 40, 64, 16});
  painter.Flush();
  EXPECT_TRUE(tex.TakeRegions().empty());  // uploaded, and gone from here
  EXPECT_EQ(At(device, 8, 8), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(At(device, 8, 24), red);
  EXPECT_EQ(At(device, 56, 24), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(At(device, 8, 48), red);
  EXPECT_EQ(At(device, 56, 48), green);

  // A texture that holds its pixels takes a region into them.
  Texture held(Image(2, 1, blue));
  held.AddRegion({2, 1}, 1, 0, Image(1, 1, red));
  EXPECT_FALSE(held.released());
  EXPECT_EQ(held.image().at(0, 0), blue);
  EXPECT_EQ(held.image().at(1, 0), red);
}

TEST_F(PainterTest, RenderTargetsAreDrawnIntoThenDrawnLikeTextures) {
  const TextureId target = device.CreateRenderTarget(8, 8);
  ASSERT_NE(target, kNoTexture);
  painter.SetRenderTarget(target);
  EXPECT_EQ(painter.TargetSize(), glm::ivec2(8, 8));
  painter.Clear(Color::Clear());
  painter.FillRect({0, 0, 4, 8}, Color::Yellow());
  painter.SetRenderTarget(kNoTexture);
  painter.DrawTexture(target, {0, 0, 1, 1}, {0, 0, 64, 64});
  painter.Flush();
  EXPECT_EQ(At(device, 8, 32), Rgba8::From(Color::Yellow()));
  EXPECT_EQ(At(device, 56, 32), (Rgba8{0, 0, 0, 255}));  // the clear half shows the black below
}

TEST_F(PainterTest, OutlinesCoverTheirRingOnly) {
  painter.StrokeRect({8.5f, 8.5f, 40, 40}, 3, Color::White());
  painter.StrokeCircle({32, 32}, 4, 1.5f, Color::Red());
  painter.DrawLine({0, 60}, {63, 60}, 2, Color::Green());
  painter.Flush();
  EXPECT_EQ(At(device, 8, 20).r, 255);   // on the left side
  EXPECT_EQ(At(device, 20, 20).r, 0);    // inside the ring
  EXPECT_EQ(At(device, 32, 32).r, 0);    // the circle's centre stays empty
  EXPECT_GT(At(device, 36, 32).r, 100);  // its rim is drawn
  EXPECT_GT(At(device, 30, 60).g, 100);
}

TEST_F(PainterTest, SpritesFillScreenRectanglesWithTheirBordersAtPixelSize) {
  // 8×8: a 2-pixel red frame round a green middle; borders of 2 pixels on every side.
  Image img(8, 8, {255, 0, 0, 255});
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) img.at(x, y) = {0, 255, 0, 255};
  const Sprite panel{"panel", std::make_shared<Texture>(img), {0, 0, 8, 8}, {0.5f, 0.5f}, 100.f, {2, 2, 2, 2}};
  DrawSpriteInRect(painter, panel, {10, 10, 40, 20}, SpriteDrawMode::Sliced, Color::White());
  painter.Flush();
  EXPECT_EQ(At(device, 10, 20).r, 255);  // the left border stays 2 pixels wide
  EXPECT_EQ(At(device, 11, 20).r, 255);
  EXPECT_EQ(At(device, 16, 20).g, 255);
  EXPECT_EQ(At(device, 30, 10).r, 255);  // the top border
  EXPECT_EQ(At(device, 30, 20).g, 255);
  EXPECT_EQ(At(device, 49, 20).r, 255);
  EXPECT_EQ(At(device, 50, 20).r, 0);  // nothing outside the rectangle
}

TEST_F(PainterTest, HugeAndBrokenCoordinatesAreCutOrSkipped) {
  // A quad reaching a billion pixels away still covers the screen; NaN corners draw nothing.
  painter.FillRect({-1e9f, -1e9f, 2e9f, 2e9f}, Color::Red());
  const float nan = std::nanf("");
  painter.DrawQuad(kNoTexture, {0, 0, 1, 1}, {glm::vec2{nan, 0}, {10, 0}, {10, 10}, {0, 10}}, Color::Blue());
  painter.Flush();
  EXPECT_EQ(At(device, 0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(device, 63, 63), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(device, 5, 5), (Rgba8{255, 0, 0, 255}));
}

TEST(SoftwareRenderDevice, TheSameDrawingGivesTheSamePixels) {
  auto draw = [] {
    SoftwareRenderDevice d(50, 40);
    Painter p(d);
    p.Clear(Color(0.2f, 0.3f, 0.4f));
    p.SetTransform(glm::mat3(glm::vec3(0.9f, 0.3f, 0), glm::vec3(-0.3f, 0.9f, 0), glm::vec3(12.3f, 2.7f, 1)));
    p.FillRoundedRect({1, 1, 30, 20}, 6, Color(1, 0.5f, 0.2f, 0.8f));
    p.StrokeCircle({10, 12}, 7, 2, Color::White());
    p.Flush();
    return d.screen();
  };
  const Image a = draw(), b = draw();
  ASSERT_EQ(a.width(), b.width());
  EXPECT_TRUE(std::equal(a.data(), a.data() + a.width() * a.height(), b.data()));
}

}  // namespace
}  // namespace engine
