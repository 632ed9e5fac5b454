// The editor scene driven through its screen and keys, as a maker drives it: every kind of
// change undone and redone by button and by key, a test-play that comes back to the editor as
// it was left, the clear that sharing asks for, a refused code, and the level left unsaved
// offered back to the next run.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreDatabase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "src/editor/EditorScene.h"
#include "src/editor/EditorSession.h"
#include "src/editor/LevelEditorUI.h"
#include "src/play/level/LevelManager.h"
#include "src/play/level/LevelSource.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/records/StSaveData.h"
#include "src/scenes/GameBoot.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::InputEventType;
using engine::Key;
using ZEB::editor::EditorLevel;
using ZEB::editor::EditorSession;
using ZEB::editor::LevelEditorUI;
using ZEB::editor::ObjectRef;

// Runs the booted game and feeds it scripted input. The helpers share one pattern: queue events
// for coming frames, then run enough frames for them to be taken in and acted on before a test
// looks at the result.
class EditorSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartGame();
  }
  void TearDown() override {
    engine::StoreDatabase::CloseShared();
    EngineTest::TearDown();
  }
  // The game on a fresh engine, in the editor, the tour already seen.
  void StartGame() {
    // StartGame also runs a second time within one test, on a new engine, so state left by the
    // first run is cleared and the input source is emptied and set again.
    ZEB::StSaveData::ResetRunState();
    ZEB::RegisterGame();
    ZEB::editor::RegisterEditorScenes();
    input = {};
    engine().SetInputSource(&input);
    // Set before the scene loads, so that the editor finds the tour already seen when it opens.
    engine::PreferenceStore::SetInt(LevelEditorUI::kTourSeenKey, 1);
    engine::SceneManager::LoadScene(ZEB::editor::kEditorScene);
    Frames(3);
  }
  // Events are stamped for the frame about to run, one past the current count.
  std::uint64_t Now() const { return engine::Time::frameCount() + 1; }

  // Finds UI objects only, those with a RectTransform. Names repeat, as with the Code button and
  // the Code field in the panel, so the direct parent's name can be given. Without it the first
  // match is returned, and null when there is none.
  static engine::GameObject* Named(const std::string& name, const std::string& parent = "") {
    for (auto* rect : engine::FindObjectsOfType<engine::ui::RectTransform>()) {
      engine::GameObject& go = rect->gameObject();
      const engine::Transform* up = go.transform().parent();
      if (go.name() == name && (parent.empty() || (up && up->gameObject().name() == parent))) return &go;
    }
    return nullptr;
  }
  // The middle of a UI object on screen (pixels from the bottom left).
  static glm::vec2 CentreOf(engine::GameObject& go) {
    auto* rect = go.GetComponent<engine::ui::RectTransform>();
    const auto* canvas = go.GetComponentInParent<engine::ui::Canvas>(true);
    const glm::ivec2 screen{engine::Screen::width(), engine::Screen::height()};
    rect->SyncPosition();
    const auto m = canvas ? canvas->ElementToPixels(rect->transform(), screen) : std::nullopt;
    // Without a canvas mapping the answer is a point off the screen, so a tap there reaches no
    // button.
    if (!m) return {-1, -1};
    const engine::RectF px = engine::ui::BoundsOf(*m, rect->rect());  // y down
    // The canvas counts y down from the top and the pointer counts it up from the bottom. On a
    // screen 1000 high, an element at y 100 with height 40 has its middle at 1000 - 120 = 880.
    return {px.x + px.w / 2, static_cast<float>(screen.y) - (px.y + px.h / 2)};
  }
  static glm::vec2 ScreenOf(glm::vec2 world) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint({world, 0});
    return {s.x, s.y};
  }
  void Tap(glm::vec2 at) {
    // The release comes one frame after the press. Of the three frames run, two deliver these
    // events and the third shows their effect.
    input.PointerDown(Now(), at);
    input.PointerUp(Now() + 1, at);
    Frames(3);
  }
  void TapButton(const std::string& name, const std::string& parent = "") {
    engine::GameObject* go = Named(name, parent);
    ASSERT_NE(go, nullptr) << name;
    Tap(CentreOf(*go));
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    // No frame runs while the events are queued, so Now() stays the same. The press, four moves a
    // quarter of the way apart and the release fall on six frames in a row, and the seventh is for
    // the outcome.
    input.PointerDown(Now(), from);
    for (int i = 1; i <= 4; ++i)
      input.PointerMove(Now() + static_cast<std::uint64_t>(i), from + (to - from) * (i / 4.f));
    input.PointerUp(Now() + 5, to);
    Frames(7);
  }
  // This method hides the type Key inside the class, so the parameter is spelled engine::Key;
  // Key::LeftControl still works because name lookup before :: ignores functions. Control is
  // queued down before the key and up after it, so the key's own events fall while it is held.
  void Key(engine::Key key, bool ctrl = false) {
    if (ctrl) input.KeyDown(Now(), Key::LeftControl);
    input.KeyDown(Now(), key);
    input.KeyUp(Now() + 1, key);
    if (ctrl) input.KeyUp(Now() + 1, Key::LeftControl);
    Frames(3);
  }
  static EditorLevel& Editing() { return *EditorSession::level(); }
  static LevelEditorUI& Screen() { return *engine::FindObjectOfType<LevelEditorUI>(); }
  static bool Usable(const std::string& button) {
    const auto* b = Named(button)->GetComponent<KW::ODButton>();
    return b->ButtonInteractable();
  }
  static std::string Status() { return Screen().status->text(); }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

  engine::ScriptedInput input;
};

TEST_F(EditorSceneTest, EveryKindOfChangeUndoesAndRedoesByButtonAndByKey) {
  ASSERT_EQ(ActiveScene(), ZEB::editor::kEditorScene);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"add from the palette by tap",
       [&] {
         for (auto* item : engine::FindObjectsOfType<ZEB::editor::PaletteItem>())
           if (item->entry->label == "Ramp") Tap(CentreOf(item->gameObject()));
         Tap(ScreenOf({0.5f, 1.5f}));
       }},
      {"add by a drag from the palette",
       [&] {
         for (auto* item : engine::FindObjectsOfType<ZEB::editor::PaletteItem>())
           if (item->entry->label == "Kitten") Drag(CentreOf(item->gameObject()), ScreenOf({0, 1}));
       }},
      {"move by a drag",
       [&] {
         Drag(ScreenOf({3, -0.8f}), ScreenOf({2, 0.35f}));
       }},
      {"resize by a handle",
       [&] {
         // The floor is selected first, so that the drag beginning at (4, -1) takes its end and
         // does not move something.
         Tap(ScreenOf({0, -1.2f}));  // the floor
         Drag(ScreenOf({4, -1}), ScreenOf({3, -1}));
       }},
      {"a property in the panel",
       [&] {
         Tap(ScreenOf({3, -0.8f}));  // the goal box
         TapButton("More", "maxKitty");
       }},
      {"move by a key",
       [&] {
         Tap(ScreenOf({3, -0.8f}));
         Key(Key::UpArrow);
       }},
      {"delete",
       [&] {
         Tap(ScreenOf({3, -0.8f}));
         TapButton("Delete");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replacing the session's level under the running scene starts the case with an empty history.
    // Two frames let the buttons follow before they are read.
    EditorSession::Open(EditorLevel(EditorLevel::NewLevel(), "", false));
    Frames(2);
    EXPECT_FALSE(Usable("Undo"));
    const ZEB::LevelFile before = Editing().level();
    c.change();
    const ZEB::LevelFile after = Editing().level();
    ASSERT_FALSE(after == before) << Status();
    EXPECT_TRUE(Usable("Undo"));
    EXPECT_FALSE(Usable("Redo"));

    // The button takes the first step and the keys take whatever is left, so a case may hold more
    // than one step.
    TapButton("Undo");
    while (Editing().CanUndo()) Key(Key::Z, true);
    EXPECT_TRUE(Editing().level() == before);
    EXPECT_FALSE(Usable("Undo"));
    EXPECT_TRUE(Usable("Redo"));
    TapButton("Redo");
    while (Editing().CanRedo()) Key(Key::Y, true);
    EXPECT_TRUE(Editing().level() == after);
  }
}

TEST_F(EditorSceneTest, ATestPlayComesBackToTheEditorAsItWasLeft) {
  Tap(ScreenOf({-1.5f, -0.9f}));  // the kitten
  // Two moves give a history of known length, which the two undos at the end must find again after
  // the test-play.
  Key(Key::RightArrow);
  Key(Key::RightArrow);
  const ZEB::LevelFile made = Editing().level();
  const auto selected = Editing().selection();
  ASSERT_EQ(selected, (ObjectRef{"kitty", 0}));

  Key(Key::T);
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), ZEB::LevelManager::ConvertAsBuildIndex(1));
  EXPECT_EQ(ZEB::LevelSource::Records(), ZEB::LevelRecords::None);
  // The retry plays the same test; home goes back to the editor.
  TapButton("Retry");
  Frames(40);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), ZEB::LevelManager::ConvertAsBuildIndex(1));
  TapButton("Home");
  Frames(40);
  ASSERT_EQ(ActiveScene(), ZEB::editor::kEditorScene);
  EXPECT_TRUE(ZEB::LevelSource::IsShipped());
  EXPECT_NE(ZEB::LevelSource::Records(), ZEB::LevelRecords::None);
  EXPECT_TRUE(Editing().level() == made);
  EXPECT_EQ(Editing().selection(), selected);
  Key(Key::Z, true);
  Key(Key::Z, true);
  EXPECT_FALSE(Editing().CanUndo());
}

TEST_F(EditorSceneTest, OnlyALevelClearedByItsAuthorIsShared) {
  TapButton("Share");
  EXPECT_FALSE(Usable("Share"));
  EXPECT_EQ(Named("SharePanel"), nullptr);

  Key(Key::T);
  Frames(3);
  // A nudge starts the kittens; the one kitten walks into the box.
  Drag(ScreenOf({-2.5f, -0.7f}), ScreenOf({-2.4f, -0.5f}));
  // Waits for the end of the play, 1800 frames at most. The observer is checked for null first, as
  // it may not exist yet when the waiting begins.
  for (int i = 0; i < 60 * 30 && !(ZEB::GameEndObserver::Ins() && ZEB::GameEndObserver::Ins()->hasEnd); ++i) Frames(1);
  ASSERT_TRUE(ZEB::GameEndObserver::Ins() && !ZEB::GameEndObserver::Ins()->hasFailed);
  Frames(7 * 30);  // the clear screen's buttons come after its prize gauge
  TapButton("Next");
  Frames(40);
  ASSERT_EQ(ActiveScene(), ZEB::editor::kEditorScene);
  EXPECT_TRUE(Editing().clearedByAuthor());
  ASSERT_NE(Editing().authorReplay(), nullptr);
  EXPECT_FALSE(Editing().authorReplay()->events.empty());
  EXPECT_TRUE(Usable("Share"));
  TapButton("Share");
  EXPECT_NE(Named("SharePanel"), nullptr);
  TapButton("Close");

  // Any change takes the proof away.
  Tap(ScreenOf({3, -0.8f}));
  Key(Key::UpArrow);
  EXPECT_FALSE(Editing().clearedByAuthor());
  EXPECT_FALSE(Usable("Share"));
}

TEST_F(EditorSceneTest, ARefusedCodeSaysWhyAndChangesNothing) {
  const ZEB::LevelFile before = Editing().level();
  TapButton("Code");
  // The parent's name tells the field from the button that opened the panel. The tap comes before
  // the text event so that the field receives the typing.
  TapButton("Code", "Panel");  // the text field
  engine::InputEvent typed;
  typed.type = InputEventType::Text;
  typed.text = "PB1notacode";
  input.Add(Now(), typed);
  Frames(2);
  TapButton("Open", "Panel");
  const engine::GameObject* problem = Named("Problem");
  ASSERT_NE(problem, nullptr);
  EXPECT_NE(problem->GetComponent<engine::ui::Text>()->text().find("level code"), std::string::npos)
      << problem->GetComponent<engine::ui::Text>()->text();
  EXPECT_TRUE(Editing().level() == before);
}

TEST_F(EditorSceneTest, TheLevelLeftUnsavedIsOfferedBackToTheNextRun) {
  Tap(ScreenOf({3, -0.8f}));
  Key(Key::LeftArrow);
  const ZEB::LevelFile made = Editing().level();
  // The run ends with nothing saved or closed: a new engine is a new run.
  engine::StoreDatabase::CloseShared();
  // The old engine is destroyed before the new one is made, so the two do not exist side by side.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  StartGame();
  ASSERT_NE(Named("DraftOffer"), nullptr);
  // The draft is offered and not opened by itself: until Open is tapped, the editor holds another
  // level.
  EXPECT_FALSE(Editing().level() == made);
  TapButton("Open", "Panel");
  EXPECT_EQ(Named("DraftOffer"), nullptr);
  EXPECT_TRUE(Editing().level() == made);
}

}  // namespace
