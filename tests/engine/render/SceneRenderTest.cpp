// A scene drawn offscreen through the frame loop: sorting, mirroring, culling, materials,
// sky and fog, camera conversions, overlays and screenshots, checked at known pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// A sprite of one colour, or of two halves (left, right), 1 world unit square.
SpritePtr Solid(Color left, Color right = Color::Clear(), bool split = false) {
  Image img(16, 16);
  // With split set, columns 0 to 7 take the left colour and 8 to 15 the right; without it the
  // right colour is ignored.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) img.at(x, y) = Rgba8::From(split && x >= 8 ? right : left);
  // 16 pixels at 16 per unit make one world unit, and the pivot in the middle centres the sprite
  // on its object: placed at x = 2 it covers 1.5 to 2.5.
  Sprite s{"test", std::make_shared<Texture>(img), {0, 0, 16, 16}, {0.5f, 0.5f}, 16.f, {0, 0, 0, 0}};
  return std::make_shared<Sprite>(s);
}

// Gives each test a 100 by 100 screen and a camera at the origin of x and y, which sees -5 to 5
// both ways. Pixel() relies on exactly this set-up, so a test that moves the camera or changes its
// size cannot use it.
class SceneRender : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(100, 100);
    // These settings are global, and the sky and fog test does not undo its own, so each test
    // starts by resetting them.
    RenderSettings::ResetAll();
    auto* camObj = CreateGameObject("Main Camera");
    // Camera::main() finds the camera by this tag.
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 5;  // 10 pixels per unit on a 100-pixel screen
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Places where nothing is drawn are then exactly {0, 0, 0, 255}, which the culling test
    // compares with.
    camera->backgroundColor = Color::Black();
  }
  void TearDown() override {
    // The screen size outlives the test, so it is put back for suites that expect the default.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EngineTest::TearDown();
  }

  SpriteRenderer* Add(const std::string& name, SpritePtr sprite, glm::vec3 at, int order = 0) {
    auto* go = CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>(std::move(sprite));
    r->sortingOrder = order;
    return r;
  }
  // Pixel at world (x, y) on the drawn frame.
  Rgba8 Pixel(const Image& img, float x, float y) {
    // World (2, 3) becomes column 70, row 20: image rows count downwards, hence the minus. At x =
    // 5 or y = -5 the result is 100, already outside the image.
    return img.at(static_cast<int>(50 + x * 10), static_cast<int>(50 - y * 10));
  }

  // Owned by its game object and set anew in SetUp().
  Camera* camera = nullptr;
};

TEST_F(SceneRender, SpritesDrawBySortingOrderThenFartherFirst) {
  Add("front", Solid(Color::Red()), {0, 0, 5}, 2);
  Add("back", Solid(Color::Blue()), {0.5f, 0, 0}, 1);  // nearer, but a lower order
  Add("far", Solid(Color::Green()), {2, 0, 3});
  Add("near", Solid(Color::White()), {2.5f, 0, 1});  // same order, nearer: drawn over
  Frames(1);
  const Image img = RenderSystem::Get().CaptureScreen();
  // Red covers x from -0.5 to 0.5 and blue from 0 to 1, so both lie on this pixel; the higher
  // order wins although red is farther away.
  EXPECT_EQ(Pixel(img, 0.2f, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(img, 0.8f, 0), (Rgba8{0, 0, 255, 255}));
  // Green (1.5 to 2.5) and white (2 to 3) share order 0. From the camera at z = -10 they are 13
  // and 11 away, so the nearer white is drawn last.
  EXPECT_EQ(Pixel(img, 2.2f, 0), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(img, 1.7f, 0), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(RenderSystem::Get().lastDrawCount(), 4);
}

TEST_F(SceneRender, MirroredSpritesSwapTheirHalves) {
  auto* plain = Add("plain", Solid(Color::Red(), Color::Blue(), true), {-2, 0, 0});
  auto* flippedX = Add("x", Solid(Color::Red(), Color::Blue(), true), {2, 0, 0});
  flippedX->flipX = true;
  auto* flippedY = Add("y", Solid(Color::Red(), Color::Blue(), true), {0, 3, 0});
  flippedY->flipY = true;
  auto* scaled = Add("scaled", Solid(Color::Red(), Color::Blue(), true), {0, -3, 0});
  // The pivot is central, so mirroring leaves the sprite covering the same square with its halves
  // exchanged.
  scaled->transform().SetLocalScale({-1, 1, 1});  // a negative scale mirrors too
  (void)plain;
  // No Frames() call is needed before this: the capture draws the scene itself.
  const Image img = RenderSystem::Get().CaptureScreen();
  EXPECT_EQ(Pixel(img, -2.3f, 0).r, 255);
  EXPECT_EQ(Pixel(img, -1.7f, 0).b, 255);
  EXPECT_EQ(Pixel(img, 1.7f, 0).b, 255);
  EXPECT_EQ(Pixel(img, 2.3f, 0).r, 255);
  EXPECT_EQ(Pixel(img, -0.3f, 3).r, 255);  // flipY keeps left and right
  EXPECT_EQ(Pixel(img, -0.3f, -3).b, 255);
}

TEST_F(SceneRender, DisabledHiddenAndCulledRenderersAreNotDrawn) {
  Add("disabled", Solid(Color::Red()), {-3, 0, 0})->SetEnabled(false);
  Add("inactive", Solid(Color::Red()), {-1, 0, 0})->gameObject().SetActive(false);
  auto* layered = Add("layer 5", Solid(Color::Red()), {1, 0, 0});
  layered->gameObject().SetLayer(5);
  // The mask has one bit for each layer; clearing bit 5 hides that layer from this camera and
  // leaves the others as they were.
  camera->cullingMask &= ~(1u << 5);
  Add("off screen", Solid(Color::Red()), {40, 0, 0});
  Add("drawn", Solid(Color::Green()), {3, 0, 0});
  const Image img = RenderSystem::Get().CaptureScreen();
  for (float x : {-3.f, -1.f, 1.f}) EXPECT_EQ(Pixel(img, x, 0), (Rgba8{0, 0, 0, 255})) << x;
  EXPECT_EQ(Pixel(img, 3, 0).g, 255);
  // The count shows that the other four were skipped, including the one at x = 40, which no pixel
  // check could reach.
  EXPECT_EQ(RenderSystem::Get().lastDrawCount(), 1);
}

TEST_F(SceneRender, ASharedMaterialRecoloursEveryRendererUsingIt) {
  auto stage = Material::Shared("Stage");
  EXPECT_EQ(Material::Shared("Stage"), stage);
  auto* a = Add("a", Solid(Color::White()), {-2, 0, 0});
  auto* b = Add("b", Solid(Color::White()), {2, 0, 0});
  a->sharedMaterial = stage;
  b->sharedMaterial = stage;
  b->color = Color(1, 1, 1, 0.5f);
  // Set after both renderers were given the material: they share the one object, so the change
  // reaches them when they are drawn.
  stage->color = Color(0, 1, 0, 1);
  const Image img = RenderSystem::Get().CaptureScreen();
  EXPECT_EQ(Pixel(img, -2, 0), (Rgba8{0, 255, 0, 255}));
  // Renderer and material colours multiply: white at half alpha times green is green at half
  // alpha, which over black gives 128.
  EXPECT_EQ(Pixel(img, 2, 0), (Rgba8{0, 128, 0, 255}));
  // The material stays registered under its name, so its colour is restored for later users.
  stage->color = Color::White();
}

TEST_F(SceneRender, SlicedSpritesKeepTheirBordersAndTiledOnesRepeat) {
  // 12×4 pixels: a red column at each end (the borders), green and blue halves between.
  Image img(12, 4);
  // Columns 0 and 1 are red, 2 to 5 green, 6 to 9 blue, 10 and 11 red.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 12; ++x)
      img.at(x, y) = x < 2 || x >= 10 ? Rgba8{255, 0, 0, 255} : x < 6 ? Rgba8{0, 255, 0, 255} : Rgba8{0, 0, 255, 255};
  // At 4 pixels per unit the bar is 3 units by 1: borders of 2 pixels make 0.5 each, and the 8
  // pixels between make 2 units.
  auto sprite = std::make_shared<Sprite>(
      Sprite{"bar", std::make_shared<Texture>(img), {0, 0, 12, 4}, {0.5f, 0.5f}, 4.f, {2, 0, 2, 0}});
  auto* sliced = Add("sliced", sprite, {0, 2, 0});
  sliced->drawMode = SpriteDrawMode::Sliced;
  sliced->SetSize({9, 1});  // borders 0.5 each, the middle stretched to 8
  auto* tiled = Add("tiled", sprite, {0, -2, 0});
  tiled->drawMode = SpriteDrawMode::Tiled;
  tiled->SetSize({9, 1});  // the middle (2 units) repeats four times
  const Image shot = RenderSystem::Get().CaptureScreen();
  EXPECT_EQ(Pixel(shot, -4.3f, 2).r, 255);
  EXPECT_EQ(Pixel(shot, 4.3f, 2).r, 255);
  EXPECT_EQ(Pixel(shot, -2, 2).g, 255);  // the stretched green half reaches x = 0
  EXPECT_EQ(Pixel(shot, 2, 2).b, 255);
  // The middle runs from -4 to 4 and each colour is one unit wide in a tile, so -3.8 is in the
  // first green, -2.8 in the first blue and -1.8 in the second green.
  EXPECT_EQ(Pixel(shot, -3.8f, -2).g, 255);  // tiles: green, blue, green, blue...
  EXPECT_EQ(Pixel(shot, -2.8f, -2).b, 255);
  EXPECT_EQ(Pixel(shot, -1.8f, -2).g, 255);
  EXPECT_EQ(Pixel(shot, 4.3f, -2).r, 255);
}

TEST_F(SceneRender, TheSkyIsAGradientAndFogTintsByDistance) {
  camera->clearFlags = CameraClearFlags::Skybox;
  RenderSettings::SetSkybox(Material::Sky("sky", Color(0, 0, 1), Color(1, 1, 1)));
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color(1, 0, 0));
  // Fog grows linearly between the two distances, so a sprite 10 away gets 10 / 20, half of the
  // fog colour: white and red mix to 255, 128, 128.
  RenderSettings::SetFogDistances(0, 20);
  Add("far", Solid(Color::White()), {0, 0, 10});  // 20 from the camera: fully fogged
  Add("near", Solid(Color::White()), {2, 0, 0});  // 10: half way
  const Image img = RenderSystem::Get().CaptureScreen();
  // Row 0 is the top, near the first sky colour, and row 99 the bottom, near the second. Column 50
  // meets the far sprite only around the middle rows. The sky itself takes no fog, or red would
  // show up here.
  EXPECT_LT(img.at(50, 0).r, 10);
  EXPECT_GT(img.at(50, 0).b, 245);
  EXPECT_GT(img.at(50, 99).r, 245);
  EXPECT_EQ(Pixel(img, 0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(img, 2, 0), (Rgba8{255, 128, 128, 255}));
}

// A renderer of another kind (as world-space text is): drawn in the same sorted pass.
class SquareRenderer : public Renderer {
 public:
  Color color = Color::White();
  // Sets the painter's transform itself and then draws in local units. Multiplying by
  // MaterialColor() lets a shared material tint this renderer as it does sprites.
  void Draw(Painter& p, const glm::mat3& m, const DrawContext&) override {
    p.SetTransform(m);
    p.FillRect({-0.5f, -0.5f, 1, 1}, color * MaterialColor());
  }
  // The same rectangle that Draw() fills; the two must be changed together.
  RectF LocalBounds() const override { return {-0.5f, -0.5f, 1, 1}; }
};

TEST_F(SceneRender, OtherRenderersSortWithSprites) {
  Add("under", Solid(Color::Red()), {0, 0, 0}, 1);
  auto* go = CreateGameObject("square");
  auto* square = go->AddComponent<SquareRenderer>();
  square->color = Color::Blue();
  square->sortingOrder = 2;
  Add("over", Solid(Color::Green()), {0.8f, 0, 0}, 3);
  const Image img = RenderSystem::Get().CaptureScreen();
  EXPECT_EQ(Pixel(img, 0.1f, 0.1f), (Rgba8{0, 0, 255, 255}));
  // The square reaches x = 0.5 and the green sprite starts at 0.3, so both cover 0.45 and order 3
  // beats order 2.
  EXPECT_EQ(Pixel(img, 0.45f, 0), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(RenderSystem::Get().lastDrawCount(), 3);
}

TEST_F(SceneRender, CameraConvertsBetweenScreenAndWorld) {
  camera->transform().SetPosition({3, 1, -10});
  EXPECT_EQ(Camera::main(), camera);
  // Screen points count upwards from the bottom, unlike image rows, and their z is the distance
  // from the camera: -10 + 10 gives world z 0.
  const glm::vec3 top = camera->ScreenToWorldPoint({50, 100, 10});
  EXPECT_FLOAT_EQ(top.x, 3);
  EXPECT_FLOAT_EQ(top.y, 6);  // orthographic size 5 above the centre
  EXPECT_FLOAT_EQ(top.z, 0);
  // One unit right of the camera and one below it: 50 + 10 and 50 - 10.
  const glm::vec3 s = camera->WorldToScreenPoint({4, 0, 0});
  EXPECT_FLOAT_EQ(s.x, 60);
  EXPECT_FLOAT_EQ(s.y, 40);
  EXPECT_FLOAT_EQ(s.z, 10);
  const glm::vec3 back = camera->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, 4, 1e-5f);
  EXPECT_NEAR(back.y, 0, 1e-5f);
  // Without the tag no camera counts as the main one, and main() returns null instead of the last
  // camera found.
  camera->gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(SceneRender, OverlaysDrawOverTheWorldInRisingOrder) {
  Add("world", Solid(Color::White()), {0, 0, 0});
  auto& rs = RenderSystem::Get();
  // Added first but with the higher order, so its place on top comes from the order and not from
  // when it was added. It covers rows 45 to 49, blue 45 to 54.
  const int top = rs.AddOverlay(10, [](Painter& p) { p.FillRect({45, 45, 10, 5}, Color::Red()); });
  rs.AddOverlay(0, [](Painter& p) { p.FillRect({45, 45, 10, 10}, Color::Blue()); });
  Image img = rs.CaptureScreen();
  EXPECT_EQ(img.at(50, 47), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(img.at(50, 52), (Rgba8{0, 0, 255, 255}));
  rs.RemoveOverlay(top);
  // One that throws is reported; the others still draw.
  rs.AddOverlay(5, [](Painter&) { throw std::runtime_error("broken widget"); });
  Frames(1);
  img = rs.CaptureScreen();
  // Red is gone by its handle, so blue shows here, in a frame where another overlay threw.
  EXPECT_EQ(img.at(50, 47), (Rgba8{0, 0, 255, 255}));
  EXPECT_TRUE(Log::Contains("broken widget"));
}

TEST_F(SceneRender, HeadlessFramesDrawOnlyForAScreenshot) {
  Add("box", Solid(Color::Green()), {0, 0, 0});
  Frames(3);
  // Still 0 after three frames: without a window or a request the frame loop draws nothing.
  EXPECT_EQ(RenderSystem::Get().lastDrawnFrame(), 0u);

  const std::string dir = testing_support::FreshTestDir("shots");
  bool ok = false;
  // Only queues the request; the picture is taken in the next frame, which also runs the callback.
  // The flag is captured by reference and must outlive that frame.
  RenderSystem::Get().RequestScreenshot(dir + "/frame.png", [&](bool result, const std::string&) { ok = result; });
  Frames(1);
  EXPECT_TRUE(ok);
  const Image saved = Image::LoadPng(dir + "/frame.png");
  // Fatal, because Pixel() reads positions that are valid only in an image of the full size.
  ASSERT_EQ(saved.width(), 100);
  EXPECT_EQ(Pixel(saved, 0, 0), (Rgba8{0, 255, 0, 255}));
}

TEST_F(SceneRender, AScreenshotIntoAMissingFolderFailsAndWritesNothing) {
  const std::string dir = testing_support::FreshTestDir("shots");
  const std::string path = dir + "/no-such-folder/shot.png";
  std::string error;
  EXPECT_FALSE(RenderSystem::Get().SaveScreenshot(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  // No half-written temporary file may stay behind either.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // The same failure by way of the frame loop: with no callback to receive the error, the path has
  // to turn up in the log.
  RenderSystem::Get().RequestScreenshot(path);
  Frames(1);
  EXPECT_TRUE(Log::Contains(path));
}

}  // namespace
}  // namespace engine
