/*
 * Runs the editor's screen: each frame it reads keys and pointer, moves a running rating on, takes
 * the drag's preview and brings the panels up to date. The level lives in EditorSession; edits go
 * to its EditorLevel, and a refused one puts its reason in the status line. Refresh compares
 * level, selection and snapping with what it last showed and rebuilds the field rows on a
 * difference. Share, rating, code, draft and tour panels take turns in one overlay, which holds
 * back keys and pointer while it is open.
 */
#include "src/editor/LevelEditorUI.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Clipboard.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/editor/EditorChecks.h"
#include "src/editor/EditorKeys.h"
#include "src/editor/EditorRating.h"
#include "src/editor/EditorSession.h"
#include "src/editor/EditorView.h"
#include "src/editor/EditorWidgets.h"
#include "src/play/level/LevelKinds.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/replay/ShareCode.h"
#include "src/scenes/MenuWidgets.h"
#include "src/scenes/WorldScenery.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ZEB::editor {
namespace {

namespace ui = engine::ui;
using engine::GameObject;

// The keys HandleKeys asks about each frame. PressKey decides what they do, but a key that is not
// listed here never reaches it from the keyboard.
constexpr engine::Key kEditorKeys[] = {
    engine::Key::LeftArrow, engine::Key::RightArrow, engine::Key::UpArrow, engine::Key::DownArrow, engine::Key::Delete,
    engine::Key::Backspace, engine::Key::Z,          engine::Key::Y,       engine::Key::D,         engine::Key::S,
    engine::Key::G,         engine::Key::Escape,     engine::Key::T,
};

// Characters of a share code a line.
constexpr std::size_t kCodeLine = 36;

// The worlds a level can name (none: the random music), with their names.
constexpr int kLastWorld = 4;

// Any negative number counts as no world. One above the last known world still gets a readable
// name, so a level that holds it can be shown.
std::string WorldName(int world) {
  if (world < 0) return "None";
  if (world > kLastWorld) return "World " + std::to_string(world);
  return menu::T((std::string("world/") + WorldKey(world)).c_str());
}

std::string Number(double value, FieldType type) {
  // The cast drops any fraction. Other types show two decimals, enough for the finest step of
  // 0.01.
  if (type == FieldType::Integer) return std::to_string(static_cast<int>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Asked before the editor's keys are read: while a name is typed, letters such as S, T or D and
// Backspace belong to the text and must not act on the level.
bool TextFieldFocused() {
  GameObject* selected = ui::EventSystem::current().currentSelectedGameObject();
  const ui::InputField* field = selected ? selected->GetComponent<ui::InputField>() : nullptr;
  return field && field->isFocused();
}

// A text field of the house look on `go`.
ui::InputField* TextField(GameObject* go, const std::string& text, int limit) {
  menu::Picture(go, "ui_round_rect", engine::Color::White());
  auto* field = go->AddComponent<ui::InputField>();
  GameObject* textGo = menu::Fill("Text", go);
  ui::EnsureRectTransform(*textGo)->SetOffsetMin({24, 0});
  field->textComponent = menu::Label(textGo, 44);
  field->textComponent->alignment = ui::TextAnchor::MiddleLeft;
  field->characterLimit = limit;
  // Set without notice so that filling in the first text does not count as an edit by the user.
  field->SetTextWithoutNotify(text);
  return field;
}

// A field's name at the left of its row, on one line.
void FieldLabel(GameObject* row, const std::string& text, float width, float rowHeight) {
  ui::Text* label =
      menu::Label(menu::UiObject("Label", row, {0, 0.5f}, {width / 2, 0}, {width, rowHeight - 10}), 38, text);
  label->alignment = ui::TextAnchor::MiddleLeft;
  menu::FitOnOneLine(*label, width);
}

}  // namespace

// Needs an open level, as it dereferences without a check. Start opens one if there is none, and
// Update returns early without one.
EditorLevel& LevelEditorUI::Editing() const { return *EditorSession::level(); }

// The preview of a drag goes before the stored level, which is not touched here. Null when no
// level is open.
const LevelFile* LevelEditorUI::Shown() const {
  if (preview_) return &*preview_;
  const EditorLevel* editing = EditorSession::level();
  return editing ? &editing->level() : nullptr;
}

void LevelEditorUI::Start() {
  // A level already open is kept, which is what brings the author back to the same work after a
  // test-play. An empty file name makes the first Save pick one.
  if (!EditorSession::level()) EditorSession::Open(EditorLevel(EditorLevel::NewLevel(), ""));
  Refresh();
}

// Empty text clears the status line and is not logged.
void LevelEditorUI::Say(const std::string& text) {
  if (status) status->SetText(text);
  if (!text.empty()) engine::Log::Info("Editor: " + text);
}

// Without a camera this is the world's origin.
glm::vec2 LevelEditorUI::WorldPoint() const {
  const glm::vec2 screen = engine::Input::mousePosition();
  const glm::vec3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : glm::vec3(0);
  return {world.x, world.y};
}

void LevelEditorUI::Update() {
  if (!EditorSession::level()) return;
  if (pointerLevel_ != EditorSession::level()) {
    pointer_ = std::make_unique<EditorPointer>(Editing());
    pointerLevel_ = EditorSession::level();
  }
  // With a panel open, keys and presses must not change the level behind it.
  if (!OverlayOpen()) {
    HandleKeys();
    HandlePointer();
  }
  // Outside the check above, because the rating shows its progress in an overlay and would
  // otherwise never move on.
  PollRating();
  // Taken after the pointer has been handled, so the view shows where the drag stands in this
  // frame.
  preview_ = pointer_->Preview();
  Refresh();
}

// Sets the camera so that the level's objects fit the part of the screen between the panels. It
// first gathers a rectangle in world units, then works out the free part as shares of the screen,
// then the zoom, and last the shift that centres the rectangle in the free part.
void LevelEditorUI::FitView() {
  if (!camera) return;
  const LevelFile& level = Editing().level();
  // Begins with 4 by 3 units round the level's camera, so that a level without objects still gets
  // a sensible view.
  float x0 = level.camera.x - 2, x1 = level.camera.x + 2, y0 = level.camera.y - 1.5f, y1 = level.camera.y + 1.5f;
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if constexpr (level_kinds::IsList<K>)
      for (int i = 0; i < static_cast<int>(K::List(level).size()); ++i) {
        const engine::RectF b = ObjectBounds(level, ObjectRef{std::string(K::kName), i});
        x0 = std::min(x0, b.x);
        x1 = std::max(x1, b.xMax());
        y0 = std::min(y0, b.y);
        y1 = std::max(y1, b.yMax());
      }
  });
  constexpr float kMargin = 0.6f;
  x0 -= kMargin, x1 += kMargin, y0 -= kMargin, y1 += kMargin;
  // The part of the screen the panels leave free, as shares of the screen.
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const glm::vec2 design = wide ? glm::vec2{menu::kReference.y, menu::kReference.x} : menu::kReference;
  // The canvas keeps the design size on one axis and grows on the other. A design of 1000 by 2000
  // on a screen of aspect 0.75 gives 1500 by 2000. The panels' sizes are in these units, so
  // dividing by them gives shares of the screen.
  const glm::vec2 canvasSize{std::max(design.x, design.y * aspect), std::max(design.y, design.x / aspect)};
  const float top = (wide ? 330.f : 760.f) / canvasSize.y, bottom = (wide ? 280.f : 760.f) / canvasSize.y;
  const float right = wide ? 940.f / canvasSize.x : 0.f;
  const float freeHeight = 1 - top - bottom, freeWidth = 1 - right;
  // The view height needed is the larger of what the rectangle's height and its width ask for, and
  // orthographicSize is half of that. For 6 by 3 units, aspect 2, free height 0.5 and free width
  // 0.75: 3 / 0.5 = 6 and 6 / 1.5 = 4, so half is 3.
  const float half = std::max((y1 - y0) / freeHeight, (x1 - x0) / (freeWidth * aspect)) / 2;
  camera->orthographicSize = half;
  // Moves the camera away from the free part's centre, so the level appears in that part. In the
  // same example the shift is (0.375 - 0.5) * 2 * 3 * 2 = -1.5, so the camera goes 1.5 units right
  // of the level and the level shows left of the right-hand panel.
  const float x = (x0 + x1) / 2 - (freeWidth / 2 - 0.5f) * 2 * half * aspect;
  // The same for the height: a top panel larger than the bottom one raises the camera, which
  // lowers the level on the screen.
  const float y = (y0 + y1) / 2 - (0.5f - (top + freeHeight / 2)) * 2 * half;
  camera->transform().SetPosition({x, y, -10});
}

void LevelEditorUI::HandleKeys() {
  if (TextFieldFocused()) return;
  const bool ctrl = engine::Input::GetKey(engine::Key::LeftControl) || engine::Input::GetKey(engine::Key::RightControl);
  const bool shift = engine::Input::GetKey(engine::Key::LeftShift) || engine::Input::GetKey(engine::Key::RightShift);
  for (const engine::Key key : kEditorKeys) {
    if (!engine::Input::GetKeyDown(key)) continue;
    switch (PressKey(Editing(), key, ctrl, shift)) {
      case KeyResult::Refused: Say(Editing().refusal()); break;
      // Returns at once, as does the test-play below, so other keys pressed in the same frame are
      // dropped.
      case KeyResult::Save: Save(); return;
      case KeyResult::TestPlay: TestPlay(); return;
      case KeyResult::Done:
        // Read after PressKey has switched the grid, so the message names the new state.
        if (key == engine::Key::G) Say(Editing().snapping() ? "Grid on: positions snap to 0.1" : "Grid off");
        break;
      case KeyResult::Ignored: break;
    }
  }
}

// What lies under the pointer when the button goes down decides the whole gesture. On the
// interface, a palette item is remembered for a possible drag; on the stage, the press goes to the
// pointer, which then gets the moves and the release even if they pass over a panel.
void LevelEditorUI::HandlePointer() {
  ui::EventSystem& events = ui::EventSystem::current();
  if (engine::Input::GetMouseButtonDown(0)) {
    // Forgets an item left from an earlier press, so that it cannot be placed by this one.
    pressedItem_ = nullptr;
    if (events.IsPointerOverGameObject()) {
      std::vector<ui::RaycastResult> hits;
      events.RaycastAll(engine::Input::mousePosition(), hits);
      // Only the front hit counts, so an item covered by something else is not picked up. The
      // parents are searched because the hit is often the item's picture or label.
      if (!hits.empty() && hits.front().gameObject)
        if (const auto* item = hits.front().gameObject->GetComponentInParent<PaletteItem>()) pressedItem_ = item->entry;
    } else {
      pointer_->Down(WorldPoint());
    }
  }
  // Runs in the frame of the press and of the release too, so a quick drag still passes its last
  // point.
  if (pointer_->pressed()) pointer_->Move(WorldPoint());
  if (!engine::Input::GetMouseButtonUp(0)) return;
  if (pointer_->pressed()) {
    // Up returns false for a refused edit. After an accepted one with no palette entry chosen, an
    // old message is cleared if the level changed; shown_ still holds the level of the last
    // Refresh, as this runs before the next one.
    if (!pointer_->Up(WorldPoint())) Say(Editing().refusal());
    else if (pointer_->chosen() == nullptr && shown_ && !(*shown_ == Editing().level())) Say("");
    return;
  }
  // A drag from the palette, let go over the stage, places the entry there.
  if (pressedItem_ && !events.IsPointerOverGameObject()) {
    // The pointer never saw the press, so the drag is replayed as a choice and a tap at the point
    // of release. Let go over the interface, it places nothing.
    pointer_->Choose(pressedItem_);
    pointer_->Down(WorldPoint());
    if (!pointer_->Up(WorldPoint())) Say(Editing().refusal());
    else Say("Placed: " + pressedItem_->label);
  }
  pressedItem_ = nullptr;
}

void LevelEditorUI::Choose(const PaletteEntry* entry) {
  // The pointer is made in Update, so a choice before the first frame is ignored.
  if (!pointer_) return;
  pointer_->Choose(entry);
  Say("Tap the stage to place: " + entry->label);
}

void LevelEditorUI::Undo() {
  if (!Editing().Undo()) Say("Nothing to undo");
}

void LevelEditorUI::Redo() {
  if (!Editing().Redo()) Say("Nothing to redo");
}

// Goes through PressKey like the G key, so that the button and the key cannot drift apart.
void LevelEditorUI::ToggleGrid() { PressKey(Editing(), engine::Key::G, false, false); }

void LevelEditorUI::Delete() {
  // With nothing selected this does nothing and says nothing; a message appears only when the
  // level refuses.
  if (Editing().selection() && !Editing().DeleteSelection()) Say(Editing().refusal());
}

void LevelEditorUI::Duplicate() {
  if (Editing().selection() && !Editing().DuplicateSelection()) Say(Editing().refusal());
}

void LevelEditorUI::TestPlay() { EditorSession::StartTestPlay(); }

void LevelEditorUI::Save() {
  EditorLevel& editing = Editing();
  // A level without a file gets the first free name in the levels folder. After that it is saved
  // over its own file.
  const std::string path = editing.file().empty() ? EditorSession::NewLevelPath() : editing.file();
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // This form reports through the error code instead of throwing, and the code is not looked at
  // here: a level that cannot be written is reported by Save below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string error;
  if (!editing.Save(path, error)) {
    Say("Not saved: " + error);
    return;
  }
  // The author's clear goes beside the level, where the hint and the level tools look for it.
  if (const Replay* proof = editing.authorReplay()) {
    const std::filesystem::path level(path);
    // The name comes from the level's: Level0003.json gets Level0003.replay.json in the same
    // folder.
    const std::string replayPath = (level.parent_path() / (level.stem().string() + ".replay.json")).string();
    if (!proof->SaveFile(replayPath, "The clear of the level's author.", error)) {
      Say("Saved, but not its clear: " + error);
      // Also called when just the clear failed, because the level's own file has been written by
      // then.
      engine::Application::PersistentDataChanged();
      return;
    }
  }
  engine::Application::PersistentDataChanged();
  Say("Saved to " + path);
}

// The level itself decides whether it may be shared; a refusal opens no panel and shows its
// reason.
void LevelEditorUI::Share() {
  std::string code;
  if (!Editing().Share(code)) {
    Say(Editing().refusal());
    return;
  }
  engine::Log::Info("Editor: the level's share code: " + code);
  GameObject* panel = OpenOverlay("SharePanel", {1100, 900});
  TextLine(panel, "Title", {0.5f, 1}, {0, -80}, {1000, 100}, 64, "Share this level", ui::TextAnchor::MiddleCenter);
  std::string shown = code;
#ifdef __EMSCRIPTEN__
  // The page's own address with the code after it opens the game on the level.
  char* page = emscripten_run_script_string("location.origin + location.pathname");
  // Copied into a string at once, because Emscripten owns the buffer behind the returned pointer
  // and reuses it. The log above holds the bare code, while the panel and Copy get the address
  // with it.
  shown = std::string(page ? page : "") + "#play=" + code;
#endif
  // A code has no spaces to wrap at: it is shown in lines of its own.
  std::string lines;
  // Cuts by count: 80 characters give lines of 36, 36 and 8. The breaks are for the eye alone, as
  // Copy takes the unbroken text.
  for (std::size_t at = 0; at < shown.size(); at += kCodeLine) lines += shown.substr(at, kCodeLine) + "\n";
  TextLine(panel, "Code", {0.5f, 0.5f}, {0, 40}, {1000, 480}, 40, lines, ui::TextAnchor::MiddleCenter)
      ->horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
  // The buttons' actions run later, so they hold a Ref and test it before use rather than keeping
  // `this`.
  const engine::Ref<LevelEditorUI> self(this);
  TextButton(panel, "Copy", {0.5f, 0}, {-250, 110}, {440, 130}, "Copy", [self, shown] {
    if (self) self->Say(engine::CopyToClipboard(shown) ? "Copied" : "No clipboard here: the code is printed");
  });
  TextButton(panel, "Close", {0.5f, 0}, {250, 110}, {440, 130}, "Close", [self] {
    if (self) self->CloseOverlay();
  });
}

// Starts the solver and returns; the work goes on through PollRating in later frames. A new rating
// replaces the solver of an earlier one.
void LevelEditorUI::RateLevel() {
  SolveRequest request;
  request.jobs = 2;
  rating_ = std::make_unique<BackgroundSolver>(Editing().level(), request);
  GameObject* panel = OpenOverlay("RatingPanel", {1100, 900});
  TextLine(panel, "Title", {0.5f, 1}, {0, -80}, {1000, 100}, 64, "Rating the level", ui::TextAnchor::MiddleCenter);
  GameObject* bar = menu::UiObject("Bar", panel, {0.5f, 1}, {0, -220}, {900, 60});
  menu::Picture(bar, "ui_round_rect", engine::Color(0.72f, 0.68f, 0.64f, 1));
  GameObject* fill = menu::UiObject("Fill", bar, {0, 0.5f}, {0, 0}, {0, 60});
  // With the pivot at the left edge, a growing width fills the bar from left to right.
  fill->GetComponent<ui::RectTransform>()->SetPivot({0, 0.5f});
  menu::Picture(fill, "ui_round_rect", menu::kOrange);
  ratingBar_ = fill;
  ratingText_ = TextLine(panel, "Figures", {0.5f, 0.5f}, {0, -20}, {1000, 380}, 42, "The solver tries drags…",
                         ui::TextAnchor::MiddleCenter);
  const engine::Ref<LevelEditorUI> self(this);
  TextButton(panel, "Cancel", {0.5f, 0}, {0, 110}, {440, 130}, "Cancel", [self] {
    if (!self) return;
    // Dropped before the panel closes, so PollRating finds no solver in the next frame and brings
    // up no result.
    self->rating_.reset();
    self->CloseOverlay();
    self->Say("Rating stopped");
  });
}

void LevelEditorUI::PollRating() {
  // A solver that was done before this call has had its result shown already. This keeps
  // ShowRating to a single call, in the frame whose Poll finishes the work.
  if (!rating_ || rating_->Done()) return;
  rating_->Poll();
  if (ratingBar_) {
    // With 150 of 600 drags played the bar is 225 of its 900 wide. A cap of zero leaves it empty,
    // and a count over the cap does not push it past the end.
    const float done =
        rating_->cap() > 0 ? static_cast<float>(rating_->played()) / static_cast<float>(rating_->cap()) : 0;
    ratingBar_->GetComponent<ui::RectTransform>()->SetSizeDelta({900 * std::min(done, 1.f), 60});
  }
  if (ratingText_ && !rating_->Done())
    ratingText_->SetText(std::to_string(rating_->played()) + " of " + std::to_string(rating_->cap()) + " drags tried");
  if (rating_->Done()) ShowRating();
}

// Needs rating_ to be set. Opening the result's overlay closes the progress panel.
void LevelEditorUI::ShowRating() {
  const BackgroundSolver& solver = *rating_;
  GameObject* panel = OpenOverlay("RatingPanel", {1100, 1000});
  TextLine(panel, "Title", {0.5f, 1}, {0, -80}, {1000, 100}, 64, "The level's rating", ui::TextAnchor::MiddleCenter);
  const engine::Ref<LevelEditorUI> self(this);
  TextButton(panel, "Close", {0.5f, 0}, {250, 110}, {440, 130}, "Close", [self] {
    if (self) self->CloseOverlay();
  });
  // A failed solver has no report to rate, so the panel ends with the reason and its Close button.
  if (solver.state() == BackgroundSolver::State::Failed) {
    TextLine(panel, "Figures", {0.5f, 0.5f}, {0, 40}, {1000, 500}, 42,
             "The level could not be rated: " + solver.error(), ui::TextAnchor::MiddleCenter);
    return;
  }
  // Each press in the recording starts one drag, so counting the presses gives the author's drags.
  // Zero without a recorded clear.
  int authorDrags = 0;
  if (const Replay* proof = Editing().authorReplay())
    for (const ReplayEvent& e : proof->events) authorDrags += e.event.type == engine::InputEventType::PointerDown;
  // The author's time may be missing, for instance when the level was not cleared in this run; it
  // is passed on as an empty optional.
  const Rating rating = Rate(solver.report(), EditorSession::AuthorClearSeconds(), authorDrags);
  TextLine(panel, "Figures", {0.5f, 0.5f}, {0, 120}, {1000, 380}, 42, rating.figures, ui::TextAnchor::MiddleCenter);
  Say(rating.quicker ? rating.warning : "Rated");
  // The warning and the replay are offered only when the solver's clear was quicker.
  if (!rating.quicker) return;
  TextLine(panel, "Warning", {0.5f, 0.5f}, {0, -150}, {1000, 200}, 42, "<color=#c62828>" + rating.warning + "</color>",
           ui::TextAnchor::MiddleCenter);
  // Copied out of the solver because the button may be pressed later, when rating_ could have been
  // replaced.
  auto replay = std::make_shared<Replay>(solver.replay());
  TextButton(panel, "Watch", {0.5f, 0}, {-250, 110}, {440, 130}, "Watch it",
             [replay] { EditorSession::Watch(*replay); });
}

// A refused code leaves both the panel and its text in place, so the author can correct it.
void LevelEditorUI::OpenCode() {
  GameObject* panel = OpenOverlay("OpenCodePanel", {1100, 700});
  TextLine(panel, "Title", {0.5f, 1}, {0, -80}, {1000, 100}, 64, "Open a level code", ui::TextAnchor::MiddleCenter);
  ui::InputField* field =
      TextField(menu::UiObject("Code", panel, {0.5f, 0.5f}, {0, 60}, {1000, 120}), "", ShareCode::kMaxCodeChars);
  ui::Text* problem = TextLine(panel, "Problem", {0.5f, 0.5f}, {0, -90}, {1000, 150}, 38,
                               "Type or paste (Ctrl+V) a code", ui::TextAnchor::MiddleCenter);
  const engine::Ref<LevelEditorUI> self(this);
  const engine::Ref<ui::InputField> fieldRef(field);
  const engine::Ref<ui::Text> problemRef(problem);
  TextButton(panel, "Open", {0.5f, 0}, {-250, 110}, {440, 130}, "Open", [self, fieldRef, problemRef] {
    if (!self || !fieldRef) return;
    std::string error;
    // The code is read in full before anything is replaced, so a bad one leaves the level being
    // edited as it is.
    std::optional<EditorLevel> opened = EditorLevel::FromCode(fieldRef->text(), error);
    if (!opened) {
      if (problemRef) problemRef->SetText(error);
      self->Say(error);
      return;
    }
    EditorSession::Open(std::move(*opened));
    self->CloseOverlay();
    self->Say("Opened the code's level: save it to keep it");
  });
  TextButton(panel, "Cancel", {0.5f, 0}, {250, 110}, {440, 130}, "Cancel", [self] {
    if (self) self->CloseOverlay();
  });
}

void LevelEditorUI::Back() {
  const char* home = NextSceneLoadHandler::HOME_SCENE_NAME;
  // Where no home scene is registered, the first of the numbered scenes is opened instead.
  if (engine::SceneManager::Exists(home)) engine::SceneManager::LoadScene(home);
  else engine::SceneManager::LoadScene(0);
}

void LevelEditorUI::OfferDraft(Draft draft) {
  GameObject* panel = OpenOverlay("DraftOffer", {1100, 640});
  // The text is made before the draft is moved into `kept` below; afterwards its name could no
  // longer be relied on.
  const std::string what = draft.level.name.empty() ? "a level" : "\"" + draft.level.name + "\"";
  TextLine(panel, "Text", {0.5f, 1}, {0, -200}, {1000, 300}, 52,
           "The editor was left without saving " + what + ". Open it again?", ui::TextAnchor::MiddleCenter);
  const engine::Ref<LevelEditorUI> self(this);
  auto kept = std::make_shared<Draft>(std::move(draft));
  TextButton(panel, "Open", {0.5f, 0}, {-250, 110}, {440, 130}, "Open it", [self, kept] {
    if (!self) return;
    // Reopened with the file it came from, so that Save writes there and not to a new name.
    EditorLevel reopened(kept->level, kept->file);
    EditorSession::Open(std::move(reopened));
    self->CloseOverlay();
    self->Say("The unsaved level is back");
  });
  TextButton(panel, "Discard", {0.5f, 0}, {250, 110}, {440, 130}, "Start anew", [self] {
    if (!self) return;
    // Removes the stored draft and leaves the level that is open now.
    EditorDraft::Discard();
    self->CloseOverlay();
  });
}

// Shows one step and lets its buttons call this again with the next. Steps 0 to 2 have a text; 3
// or more ends the tour and records it as seen, which is where both Done and Skip lead.
void LevelEditorUI::ShowTour(int step) {
  static const char* const kSteps[] = {
      ("1 of 3 · Place: choose a piece below and tap the stage (or drag it there). Drag a piece to move it, its "
       "round handles to stretch it."),
      "2 of 3 · Test: press Test (or T) to play the level as it stands. Clearing it proves it can be cleared.",
      "3 of 3 · Share: a level cleared by its author gives a short code that anyone can play.",
  };
  // Comes before the check for the end, so that the last call also takes the panel away.
  CloseOverlay();
  if (step >= 3) {
    engine::PreferenceStore::SetInt(kTourSeenKey, 1);
    return;
  }
  GameObject* panel = OpenOverlay("Tour", {1100, 640});
  TextLine(panel, "Text", {0.5f, 1}, {0, -200}, {1000, 300}, 48, kSteps[step], ui::TextAnchor::MiddleCenter);
  const engine::Ref<LevelEditorUI> self(this);
  TextButton(panel, "Next", {0.5f, 0}, {-250, 110}, {440, 130}, step < 2 ? "Next" : "Done", [self, step] {
    if (self) self->ShowTour(step + 1);
  });
  TextButton(panel, "Skip", {0.5f, 0}, {250, 110}, {440, 130}, "Skip", [self] {
    if (self) self->ShowTour(3);
  });
}

// Holds one overlay at a time by closing the one before. Returns the panel to fill, which is a
// child of the dimmed background, so that destroying the background removes the whole of it.
GameObject* LevelEditorUI::OpenOverlay(const std::string& name, glm::vec2 size) {
  CloseOverlay();
  GameObject* dim = menu::Fill(name, canvas.get());
  menu::Picture(dim, "ui_white", menu::kDim);  // takes every press outside the panel
  overlay_ = dim;
  return Panel(dim, "Panel", {0.5f, 0.5f}, {0, 0}, size);
}

void LevelEditorUI::CloseOverlay() {
  if (overlay_) engine::Destroy(overlay_);
  // Forgotten at once, so a second call does not destroy the same object again.
  overlay_ = nullptr;
}

// Called at the start and at the end of each frame. The buttons are set each time, which costs
// little as SetUsable skips an unchanged state; texts and rows are renewed only on a difference.
void LevelEditorUI::Refresh() {
  EditorLevel& editing = Editing();
  SetUsable(undo.get(), editing.CanUndo());
  SetUsable(redo.get(), editing.CanRedo());
  SetUsable(share.get(), editing.clearedByAuthor());
  // Settings can be selected too, but they are not items of a list and so cannot be removed or
  // duplicated.
  SetUsable(remove.get(), editing.selection() && IsListKind(editing.selection()->kind));
  SetUsable(duplicate.get(), editing.selection() && IsListKind(editing.selection()->kind));
  // Without this return the rows would be destroyed and remade each frame, taking the name field
  // away while it is being typed in.
  if (shown_ && *shown_ == editing.level() && shownSelection_ == editing.selection() &&
      shownSnapping_ == editing.snapping())
    return;
  // Must come before shown_ is updated, as it compares with the old copy. A new selection or a
  // grid switch alone leaves the camera where it is.
  if (!shown_ || !(*shown_ == editing.level())) FitView();
  shown_ = editing.level();
  shownSelection_ = editing.selection();
  shownSnapping_ = editing.snapping();
  if (gridLabel) gridLabel->SetText(editing.snapping() ? "Grid on" : "Grid off");
  if (title) title->SetText(editing.level().name.empty() ? "(no name)" : editing.level().name);
  if (checks) {
    std::string lines;
    for (const Check& check : Checks(editing))
      lines += std::string(check.met ? "<color=#2e7d32>✓</color> " : "<color=#c62828>✗</color> ") + check.name + "\n";
    checks->SetText(lines);
  }
  BuildFields();
}

// An accepted value shows up through the next Refresh, which sees a changed level and rebuilds the
// rows.
void LevelEditorUI::SetField(const std::string& key, double value) {
  if (!Editing().SetSelectionField(key, value)) Say(Editing().refusal());
}

// Removes the old rows and lays out new ones for the selection, or for the level when nothing is
// selected. The buttons carry the value they were built with, so the rows must be rebuilt after a
// change for the next step to start from the new one.
void LevelEditorUI::BuildFields() {
  if (!fields) return;
  for (engine::Transform* child : fields->transform().children()) engine::Destroy(&child->gameObject());
  EditorLevel& editing = Editing();
  GameObject* panel = fields.get();
  const engine::Ref<LevelEditorUI> self(this);
  const float width = wide ? 860 : 1180;
  const float rowHeight = wide ? 96 : 100;
  const int columns = 2;
  const float columnWidth = width / static_cast<float>(columns);
  int row = 0, column = 0;
  // Rows from the top of the panel, two columns on a tall screen.
  auto place = [&](const std::string& name) {
    // Gives the middle of the next cell, from the panel's top centre. On a wide screen the columns
    // are 430 across, so their middles are at -215 and 215. The first row is at -144, below the
    // header at -48.
    const glm::vec2 at{-width / 2 + columnWidth * (static_cast<float>(column) + 0.5f),
                       -rowHeight * (static_cast<float>(row) + 1.5f)};
    GameObject* go = menu::UiObject(name, panel, {0.5f, 1}, at, {columnWidth - 16, rowHeight - 10});
    if (++column == columns) {
      column = 0;
      ++row;
    }
    return go;
  };
  auto header = [&](const std::string& text) {
    TextLine(panel, "Header", {0.5f, 1}, {0, -rowHeight * 0.5f}, {width - 40, rowHeight}, 50, text,
             ui::TextAnchor::MiddleCenter);
  };
  // A value with a step down and a step up.
  auto stepper = [&](const std::string& label, const std::string& value, std::function<void()> down,
                     std::function<void()> up) {
    GameObject* go = place(label);
    const float w = columnWidth - 16;
    FieldLabel(go, label, w * 0.4f, rowHeight);
    ui::Text* shownValue = TextLine(go, "Value", {0, 0.5f}, {w * 0.55f, 0}, {w * 0.26f, rowHeight - 10}, 40, value,
                                    ui::TextAnchor::MiddleCenter);
    shownValue->horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    menu::FitOnOneLine(*shownValue, w * 0.26f);
    TextButton(go, "Less", {1, 0.5f}, {-w * 0.17f, 0}, {w * 0.13f, rowHeight - 16}, "−", std::move(down), 56);
    TextButton(go, "More", {1, 0.5f}, {-w * 0.05f, 0}, {w * 0.1f, rowHeight - 16}, "+", std::move(up), 56);
  };
  auto toggle = [&](const std::string& label, const std::string& value, std::function<void()> action) {
    GameObject* go = place(label);
    const float w = columnWidth - 16;
    FieldLabel(go, label, w * 0.4f, rowHeight);
    TextButton(go, "Value", {1, 0.5f}, {-w * 0.25f, 0}, {w * 0.46f, rowHeight - 16}, value, std::move(action), 40);
  };

  const std::optional<ObjectRef> selected = editing.selection();
  if (!selected) {
    header("The level");
    GameObject* nameRow = place("Name");
    const float w = columnWidth - 16;
    FieldLabel(nameRow, "name", w * 0.24f, rowHeight);
    ui::InputField* name =
        TextField(menu::UiObject("Field", nameRow, {1, 0.5f}, {-w * 0.38f, 0}, {w * 0.74f, rowHeight - 16}),
                  editing.level().name, 40);
    // Called when the editing ends rather than at each letter, so a new name is one change to the
    // level.
    name->onEndEdit.AddListener([self](const std::string& text) {
      if (self && !self->Editing().SetName(text)) self->Say(self->Editing().refusal());
    });
    const int world = editing.level().world;
    // Steps through -1 (no world) to the last world and round again: down from 0 gives -1, down
    // from there the last one, and up from the last one -1.
    stepper(
        "world", WorldName(world),
        [self, world] {
          // An accepted change reloads the scene so that its scenery is built for the new world.
          // The level survives because EditorSession holds it, not the scene.
          if (self && self->Editing().SetWorld(world <= -1 ? kLastWorld : world - 1))
            engine::SceneManager::LoadScene(kEditorScene);  // the world's sky and ground
        },
        [self, world] {
          if (self && self->Editing().SetWorld(world >= kLastWorld ? -1 : world + 1))
            engine::SceneManager::LoadScene(kEditorScene);
        });
    for (const char* setting : {"killZone", "tutorialHand", "camera"})
      toggle(setting, "Edit", [self, setting] {
        // A setting is named by its kind with index 0. Once it is selected, the next Refresh
        // replaces these rows with its fields.
        if (self) self->Editing().Select(ObjectRef{setting, 0});
      });
    return;
  }
  // Indices start at 0 but are shown from 1, so index 2 reads as 3. A setting has no number.
  header(selected->kind + (IsListKind(selected->kind) ? " " + std::to_string(selected->index + 1) : ""));
  // With the grid on, a step matches the grid's spacing, so a value on the grid stays on it; with
  // it off, steps are as fine as the two decimals shown.
  const double fine = editing.snapping() ? EditorLevel::kGrid : 0.01;
  for (const FieldInfo& f : Fields(editing.level(), *selected)) {
    // Key and value are copied for the buttons, because the list that Fields returns is gone after
    // the loop while the buttons remain.
    const std::string key = f.key;
    const double value = f.value;
    switch (f.type) {
      case FieldType::Position:
      case FieldType::Number:
      case FieldType::Integer: {
        // Whole numbers move by 1 whatever the grid says.
        const double step = f.type == FieldType::Integer ? 1 : fine;
        stepper(
            key, Number(value, f.type),
            [self, key, value, step] {
              if (self) self->SetField(key, value - step);
            },
            [self, key, value, step] {
              if (self) self->SetField(key, value + step);
            });
        break;
      }
      case FieldType::Bool:
        toggle(key, value != 0 ? "yes" : "no", [self, key, value] {
          // Any value other than 0 counts as yes and switches to 0; 0 switches to 1.
          if (self) self->SetField(key, value != 0 ? 0 : 1);
        });
        break;
      case FieldType::Choice: {
        const int count = static_cast<int>(f.names.size());
        const int at = static_cast<int>(value);
        // A value with no name shows "?". A press goes to the next name and round: with three
        // names, 2 goes to 0. The maximum with 1 avoids a remainder by zero when there are no
        // names.
        toggle(key, at >= 0 && at < count ? f.names[static_cast<std::size_t>(at)] : "?", [self, key, at, count] {
          if (self) self->SetField(key, (at + 1) % std::max(count, 1));
        });
        break;
      }
    }
  }
}

}  // namespace ZEB::editor
