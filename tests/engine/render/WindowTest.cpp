// The window back-end and its input source, on SDL's dummy video driver (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlInputSource.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/Window.h"
#include "engine/render/WindowLoop.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Each test gets its own open window. Window::Open also sets the static Screen size, so TearDown
// puts the default size back for tests that run later in the same process. If Open fails, the
// ASSERT in SetUp ends the test before its body can use a null window.
class WindowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // No display needed: SDL's dummy driver, unless the run chose another.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    window = Window::Open({}, &error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    // The window goes first, while the engine that the base fixture tears down is still there.
    window.reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    EngineTest::TearDown();
  }
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensPortraitAndSetsTheScreenSize) {
  EXPECT_EQ(window->windowSize(), glm::ivec2(540, 960));
  EXPECT_EQ(Screen::width(), window->drawableSize().x);
  EXPECT_EQ(Screen::height(), window->drawableSize().y);
}

TEST_F(WindowTest, TheSdlBackEndDrawsWhatTheSoftwareOneDraws) {
  // One drawing routine serves both devices, so a difference in pixels can only come from the
  // back-end. Flush comes before ReadPixels and while the local texture still exists.
  auto draw = [](RenderDevice& d) {
    Painter p(d);
    p.Clear(Color::Black());
    p.FillRect({10, 10, 40, 30}, Color(1, 0.5f, 0, 1));
    Texture tex(Image(2, 2, {0, 128, 255, 255}));
    p.DrawTexture(tex, {0, 0, 2, 2}, {60, 10, 20, 20});
    p.Flush();
    return d.ReadPixels();
  };
  const Image sdl = draw(window->device());
  // The reference has the drawable size, not the window size, so the same coordinates name the
  // same pixel in both images.
  SoftwareRenderDevice soft(window->drawableSize().x, window->drawableSize().y);
  const Image ref = draw(soft);
  // Inside shapes and outside them; edge pixels may differ between SDL's renderers.
  for (glm::ivec2 at : {glm::ivec2{20, 20}, {45, 35}, {5, 5}, {70, 20}}) {
    EXPECT_EQ(sdl.at(at.x, at.y), ref.at(at.x, at.y)) << at.x << "," << at.y;
  }
}

TEST_F(WindowTest, AScreenshotAfterPresentShowsTheFrame) {
  Application::SetHeadless(false);
  auto& rs = RenderSystem::Get();
  // The render system gets a plain pointer to a device the window owns. It is set back to null
  // below, before TearDown destroys the window.
  rs.SetDevice(&window->device());
  rs.AddOverlay(0, [](Painter& p) {
    p.Clear(Color::Black());
    p.FillRect({0, 0, 20, 20}, Color::Green());
  });
  Frames(1);  // drawn and presented
  const Image shot = rs.CaptureScreen();
  ASSERT_EQ(shot.width(), window->drawableSize().x);
  // The square covers 0 to 20 on both axes, so (10, 10) is green and (30, 30) shows the black
  // clear.
  EXPECT_EQ(shot.at(10, 10), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(shot.at(30, 30), (Rgba8{0, 0, 0, 255}));
  rs.SetDevice(nullptr);
  Application::SetHeadless(true);
}

TEST_F(WindowTest, TheWindowedLoopRunsFramesUntilQuit) {
  Application::SetHeadless(false);
  Application::SetTargetFrameRate(200);  // a short test
  // The third argument limits the number of frames, and the result is the number run.
  EXPECT_EQ(RunWindowed(engine(), *window, 3), 3);
  EXPECT_EQ(RenderSystem::Get().lastDrawnFrame(), 3u);
  Application::Quit();
  // No limit is passed here, so the pending quit alone must end the loop. The result 0 shows that
  // it is checked before the first frame. The flag is static and has to be cleared for later
  // tests.
  EXPECT_EQ(RunWindowed(engine(), *window), 0);
  Application::ClearQuit();
  // The loop must not leave its input source behind in the engine.
  EXPECT_EQ(engine().inputSource(), nullptr);
  Application::SetHeadless(true);
}

// A plain TEST, because the fixture would already have opened a window with a working driver.
TEST(WindowOpen, AMissingVideoDriverIsReportedNotFatal) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied, because the setenv below may invalidate the pointer from getenv. The pointer's null
  // test still tells an unset variable from an empty one when restoring.
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_EQ(Window::Open({}, &error), nullptr);
  EXPECT_NE(error.find("cannot start SDL video"), std::string::npos) << error;
  if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

// Builds a left-button event in window coordinates, with y counted down from the top. Passing
// SDL_TOUCH_MOUSEID as which marks it as made by SDL from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels, with y again counted from
// the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(WindowTest, TheLeftButtonIsThePrimaryPointerFromTheBottomLeft) {
  SdlInputSource input(*window, &engine());
  std::vector<InputEvent> out;
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), out);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), out);  // synthesised from a touch: ignored
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 210), out);
  ASSERT_EQ(out.size(), 2u);
  const float k = window->pixelScale().x;
  EXPECT_EQ(out[0].type, InputEventType::PointerDown);
  EXPECT_FLOAT_EQ(out[0].position.x, 100 * k);
  // SDL counts y down and the engine counts it up, so y is scaled to pixels and then flipped. With
  // a scale of 1 and a height of 960, 200 becomes 760.
  EXPECT_FLOAT_EQ(out[0].position.y, Screen::height() - 200 * k);
  EXPECT_EQ(out[1].type, InputEventType::PointerUp);
}

TEST_F(WindowTest, OnlyTheFirstTouchDrivesThePointer) {
  SdlInputSource input(*window, &engine());
  std::vector<InputEvent> out;
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), out);
  input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), out);  // a second finger: ignored
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), out);       // the mouse too, while the touch holds
  input.Handle(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), out);
  input.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), out);
  input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), out);
  // Only finger 7's down, move and up remain. Its first y of 0.25 from the top is 0.75 of the
  // height from the bottom.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(out[0].touch);
  EXPECT_FLOAT_EQ(out[0].position.x, 0.5f * Screen::width());
  EXPECT_FLOAT_EQ(out[0].position.y, 0.75f * Screen::height());
  EXPECT_EQ(out[1].type, InputEventType::PointerMove);
  EXPECT_EQ(out[2].type, InputEventType::PointerUp);
}

TEST_F(WindowTest, KeysQuitAndFocusReachTheEngine) {
  SdlInputSource input(*window, &engine());
  std::vector<InputEvent> out;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_d;
  input.Handle(key, out);
  // The same event is sent again with only its type changed, so press and release carry the same
  // key.
  key.type = SDL_KEYUP;
  input.Handle(key, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].key, Key::D);
  EXPECT_EQ(out[1].type, InputEventType::KeyUp);
  EXPECT_EQ(SdlInputSource::KeyFromSdl(SDLK_F11), Key::F11);
  EXPECT_EQ(SdlInputSource::KeyFromSdl(SDLK_7), Key::Alpha7);

  // Focus and quit are checked by their effect on the engine and the application, not by entries
  // in out.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.Handle(focus, out);
  EXPECT_TRUE(engine().applicationPaused());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  input.Handle(focus, out);
  EXPECT_FALSE(engine().applicationPaused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.Handle(quit, out);
  EXPECT_TRUE(Application::quitRequested());
  Application::ClearQuit();
}

}  // namespace
}  // namespace engine
