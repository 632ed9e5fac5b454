// The text field with the keyboard, and the immediate-mode developer overlay.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/DevGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

// A field of 120×30 at the centre (screen pixels 40..160 × 85..115) with its text label.
class TextField : public UiTest {
 protected:
  void SetUp() override {
    // The base must run first, since the image is placed on the canvas it sets up.
    UiTest::SetUp();
    Image* bg = AddImage("field", nullptr, {0, 0}, {120, 30}, Color::White());
    field = bg->gameObject().AddComponent<InputField>();
    // Stretched over the field but 10 units narrower, which leaves 5 at each side.
    RectTransform* t = CreateRect("text", &bg->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-10, 0});
    field->textComponent = t->gameObject().AddComponent<Text>();
    field->textComponent->SetColor(Color::Black());
    // Both lists record the text handed to the listener, so the tests can check order and content
    // as well as the number of calls.
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
  }
  void Click(glm::vec2 p) {
    Press(p);
    Release(p);
  }
  InputField* field = nullptr;
  std::vector<std::string> ended, submitted;
};

TEST_F(TextField, PressFocusesTypingEditsReturnSubmits) {
  Click({100, 100});
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &field->gameObject());
  Type("12");
  Type("é3");
  EXPECT_EQ(field->text(), "12é3");
  Tap(Key::LeftArrow);
  Tap(Key::Backspace);  // removes the two-byte é as one character
  // The caret moved left to stand between é and 3, so the deletion leaves "123" with the caret
  // after 2. Deleting one byte would leave broken UTF-8.
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(field->caretPosition(), 2);
  EXPECT_EQ(field->textComponent->text(), "123");
  Tap(Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submitted, (std::vector<std::string>{"123"}));
  // Return reports both a submit and an end of editing, and also clears the selection.
  EXPECT_EQ(ended, (std::vector<std::string>{"123"}));
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

TEST_F(TextField, EscapeRestoresAndPressElsewhereEnds) {
  field->SetText("7");
  Click({100, 100});
  Type("8");
  Tap(Key::Escape);
  EXPECT_EQ(field->text(), "7");
  EXPECT_TRUE(field->wasCanceled());
  Click({100, 100});
  Type("9");
  Click({10, 10});  // away from the field
  EXPECT_FALSE(field->isFocused());
  // Cancelling also ends the edit and reports the restored "7". The second edit appends 9 and is
  // kept when the press lands elsewhere; neither counts as a submit.
  EXPECT_EQ(ended, (std::vector<std::string>{"7", "79"}));
  EXPECT_TRUE(submitted.empty());
}

TEST_F(TextField, ContentTypeAndLimitFilterWhatIsTyped) {
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 4;
  Click({100, 100});
  Type("-1a2.3-45");
  // The letter, the dot and the second minus are dropped, as a sign is allowed only in front. The
  // sign counts towards the limit of 4, so 4 and 5 no longer fit.
  EXPECT_EQ(field->text(), "-123");
  field->contentType = InputField::ContentType::DecimalNumber;
  field->SetText("1.2.3");
  // Text set by code is filtered too: the second dot goes, and the four characters left just meet
  // the limit.
  EXPECT_EQ(field->text(), "1.23");
  field->contentType = InputField::ContentType::Password;
  field->SetText("abc");
  // The label shows one asterisk for each character in place of the text.
  EXPECT_EQ(field->textComponent->text(), "***");
}

TEST_F(TextField, HeldBackspaceRepeats) {
  field->SetText("abcdefghij");
  Click({100, 100});
  // Key events carry the frame they belong to; the next frame is the first that can still see this
  // one.
  input.KeyDown(Time::frameCount() + 1, Key::Backspace);
  Frames(30);  // one second: the first delete, then repeats after half a second
  input.KeyUp(Time::frameCount() + 1, Key::Backspace);
  Frames(1);
  // A single delete would leave 9 characters, so fewer than 9 proves that the key repeats. The
  // lower bound catches repeats that come too fast.
  EXPECT_LT(field->text().size(), 9u);
  EXPECT_GT(field->text().size(), 0u);
}

TEST_F(TextField, CaretIsDrawnWhileEditing) {
  field->caretColor = Color::Red();
  // Without blinking, the picture does not depend on the moment it is taken.
  field->caretBlinkRate = 0;  // always shown
  Click({100, 100});
  Frames(1);
  const engine::Image shot = Capture();
  int red = 0;
  for (int y = 85; y < 115; ++y)
    for (int x = 40; x < 60; ++x) red += At(shot, x, y) == Rgba8{255, 0, 0, 255} ? 1 : 0;
  EXPECT_GT(red, 10);  // near the left edge, where an empty field starts
}

class Overlay : public UiTest {};

// Draws a box and a label in each GUI pass and counts the passes, so a test can tell when drawing
// took place.
struct FrameCounterProbe : GuiBehaviour {
  int passes = 0;
  void OnGUI() override {
    ++passes;
    DevGui::Box({10, 10, 60, 30});
    GuiStyle style;
    style.textColor = Color::Green();
    style.fontSize = 20;
    DevGui::Label({100, 10, 90, 40}, "60.0", style);
  }
};

TEST_F(Overlay, BoxesAndLabelsDrawOverEverythingInEachPass) {
  AddImage("cover", nullptr, {0, 0}, {200, 200}, Color::White());
  auto* probe = CreateGameObject("fps")->AddComponent<FrameCounterProbe>();
  Frames(3);
  EXPECT_EQ(probe->passes, 0);  // headless frames draw only when a picture is wanted
  const engine::Image shot = RenderSystem::Get().CaptureScreen();
  // Taking the picture is what triggers the pass, and it must do so exactly once.
  EXPECT_EQ(probe->passes, 1);
  // This reads the picture directly because overlay rectangles also count y from the top. The
  // point is the middle of the box, which covers 10..70 by 10..40.
  const Rgba8 inBox = shot.at(40, 25);  // top-left origin
  EXPECT_LT(inBox.r, 160);              // darkened by the box over the white cover
  int green = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 100; x < 190; ++x) green += (shot.at(x, y).g > 200 && shot.at(x, y).r < 100) ? 1 : 0;
  EXPECT_GT(green, 20);
  // Outside both rectangles the white cover must be unchanged.
  EXPECT_EQ(shot.at(150, 150), (Rgba8{255, 255, 255, 255}));
}

TEST_F(Overlay, DrawersRunAndCallsOutsideAPassAreRefused) {
  int runs = 0;
  const int id = DevGui::AddDrawer([&] { ++runs; });
  RenderSystem::Get().CaptureScreen();
  DevGui::RemoveDrawer(id);
  Frames(1);
  RenderSystem::Get().CaptureScreen();
  // The drawer ran in the first capture; after its removal by id, the second must not call it.
  EXPECT_EQ(runs, 1);
  // Outside a pass the call logs a message instead of throwing.
  DevGui::Label({0, 0, 10, 10}, "x");
  EXPECT_TRUE(Log::Contains("only inside OnGUI"));
}

}  // namespace
}  // namespace engine::ui
