/*
 * Builds the editor's scene in code: camera and scenery, the stage view, and a canvas with the
 * toolbar, text lines, palette and properties panel. BuildEditorScene() first makes sure the
 * session has an open level, then creates the objects and hands the widgets to LevelEditorUI,
 * whose methods the buttons call. Buttons and view reach that component through references tested
 * before use, and the view asks for the level and selection through callbacks instead of keeping
 * copies.
 */
#include "src/editor/EditorScene.h"

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/editor/EditorSession.h"
#include "src/editor/EditorView.h"
#include "src/editor/EditorWidgets.h"
#include "src/editor/LevelEditorUI.h"
#include "src/editor/MyLevelsScene.h"
#include "src/scenes/MenuWidgets.h"
#include "src/scenes/SoundPlayers.h"
#include "src/scenes/WorldScenery.h"

namespace ZEB::editor {
namespace {

namespace ui = engine::ui;
using engine::GameObject;

// The palette: a strip of every entry along the bottom, scrolled sideways where it is wider
// than the screen.
void BuildPalette(GameObject* canvas, LevelEditorUI* editor, bool wide) {
  const float height = wide ? 250 : 270;
  GameObject* box = menu::UiObject("Palette", canvas, {0.5f, 0}, {0, height / 2 + 10}, {0, height});
  auto* boxRect = box->GetComponent<ui::RectTransform>();
  // Anchored to both bottom corners, the strip follows the canvas's width, and the negative size
  // below takes 20 units off it.
  boxRect->SetAnchors({0, 0}, {1, 0});
  boxRect->SetSizeDelta({-20, height});
  menu::Picture(box, "ui_round_rect", engine::Color(1, 1, 1, 0.7f));
  auto* scroll = box->AddComponent<ui::ScrollRect>();
  scroll->vertical = false;
  GameObject* viewport = menu::Fill("Viewport", box);
  // Clips the buttons that are scrolled past the strip's ends.
  viewport->AddComponent<ui::RectMask2D>();
  GameObject* content = engine::CreateGameObject("Content", viewport);
  auto* contentRect = ui::EnsureRectTransform(*content);
  const std::vector<PaletteEntry>& entries = Palette();
  const int rows = 2;
  // Rounds up, so an odd entry still gets a column: 16 entries make 8 columns, 17 would make 9.
  const int columns = static_cast<int>((entries.size() + rows - 1) / rows);
  const glm::vec2 cell{wide ? 250.f : 300.f, (height - 30) / rows};
  // Anchor and pivot sit on the left edge, so the first column shows at the start and the rest
  // runs off to the right.
  contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  contentRect->SetPivot({0, 0.5f});
  contentRect->SetSizeDelta({cell.x * static_cast<float>(columns) + 20, height});
  contentRect->SetAnchoredPosition({0, 0});
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<ui::RectTransform>();
  const engine::Ref<LevelEditorUI> ref(editor);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The click handler keeps this pointer, which holds because Palette() returns a static list.
    const PaletteEntry* entry = &entries[i];
    // Fills column by column: entries 0 and 1 share the first column, entry 2 starts the next.
    const int column = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
    // Heights are measured from the strip's middle: with cells 110 high, row 0 is at 55 and row 1
    // at -55.
    const glm::vec2 at{10 + cell.x * (static_cast<float>(column) + 0.5f),
                       cell.y * (static_cast<float>(rows - 1 - row) - 0.5f * static_cast<float>(rows - 1))};
    KW::ODButton* button = TextButton(
        content, "Item", {0, 0.5f}, at, cell - glm::vec2{12, 12}, entry->label,
        [ref, entry] {
          if (ref) ref->Choose(entry);
        },
        38);
    button->gameObject().AddComponent<PaletteItem>()->entry = entry;
  }
}

// The actions along the top: one row on a wide screen, two on a tall one.
void BuildToolbar(GameObject* canvas, LevelEditorUI* editor, bool wide) {
  const engine::Ref<LevelEditorUI> ref(editor);
  struct Action {
    const char* name;
    void (LevelEditorUI::*act)();
  };
  const Action actions[] = {
      {"Back", &LevelEditorUI::Back},     {"Undo", &LevelEditorUI::Undo},      {"Redo", &LevelEditorUI::Redo},
      {"Delete", &LevelEditorUI::Delete}, {"Copy", &LevelEditorUI::Duplicate}, {"Grid", &LevelEditorUI::ToggleGrid},
      {"Test", &LevelEditorUI::TestPlay}, {"Save", &LevelEditorUI::Save},      {"Rate", &LevelEditorUI::RateLevel},
      {"Share", &LevelEditorUI::Share},   {"Code", &LevelEditorUI::OpenCode},
  };
  // All eleven actions fit one row on a wide screen; a tall one takes six and then five.
  const int perRow = wide ? 11 : 6;
  const glm::vec2 size{wide ? 195.f : 200.f, 110};
  for (int i = 0; i < static_cast<int>(std::size(actions)); ++i) {
    const Action& a = actions[i];
    const int row = i / perRow, column = i % perRow;
    // On a tall screen "Test", index 6, starts the second row at x 120, y -194.
    const glm::vec2 at{20 + size.x * (static_cast<float>(column) + 0.5f), -70 - static_cast<float>(row) * 124};
    // Only the shown text differs: the button object keeps the short name.
    const std::string label = std::string(a.name) == "Code" ? "Open code" : a.name;
    KW::ODButton* button = TextButton(canvas, a.name, {0, 1}, at, size - glm::vec2{10, 0}, label, [ref, act = a.act] {
      if (ref) (ref.get()->*act)();
    });
    // The editor's pointers are filled by matching names, so renaming an action in the table means
    // renaming it here too, or its pointer stays unset.
    const std::string name = a.name;
    if (name == "Undo") editor->undo = button;
    if (name == "Redo") editor->redo = button;
    if (name == "Share") editor->share = button;
    if (name == "Delete") editor->remove = button;
    if (name == "Copy") editor->duplicate = button;
    if (name == "Grid") editor->gridLabel = button->GetComponentInChildren<ui::Text>();
  }
}

}  // namespace

void BuildEditorScene() {
  // Kept until the status line is made, which shows it in place of the usual hint.
  const std::string told = EditorSession::EndPlay();
  std::optional<Draft> offer = EditorSession::DraftToOffer();
  // The code below takes a reference to the session's level, so one has to be open by now.
  if (!EditorSession::level()) EditorSession::Open(EditorLevel(EditorLevel::NewLevel(), ""));
  const LevelFile& level = EditorSession::level()->level();
  // A world outside 0 to 4, such as -1, is shown with world 0's scenery; the level keeps its own
  // value.
  const int world = level.world >= 0 && level.world <= 4 ? level.world : 0;
  const bool wide = engine::Screen::width() > engine::Screen::height();

  GameObject* camera = engine::CreateGameObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({level.camera.x, level.camera.y, -10});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5;
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  BuildWorldScenery(world, {level.camera.x, level.camera.y});
  BuildMusicPlayer();

  GameObject* canvas = engine::CreateGameObject("EditorCanvas");
  menu::ScreenCanvas(canvas, 100);
  // A landscape screen has a landscape design: the panels keep their size on a wide window.
  if (wide) canvas->GetComponent<ui::CanvasScaler>()->referenceResolution = {menu::kReference.y, menu::kReference.x};
  auto* editor = canvas->AddComponent<LevelEditorUI>();
  editor->camera = cam;
  editor->canvas = canvas;
  editor->wide = wide;

  GameObject* viewGo = engine::CreateGameObject("EditorView");
  auto* view = viewGo->AddComponent<EditorView>();
  view->sortingOrder = 50;
  view->world = world;
  const engine::Ref<LevelEditorUI> ref(editor);
  // Asked through the editor, so a drag in progress can be shown, and null once the editor is
  // gone.
  view->level = [ref]() -> const LevelFile* { return ref ? ref->Shown() : nullptr; };
  // Looks the session's level up at each call. A reference taken now could dangle, since a commit
  // can move the states it points into.
  view->selection = []() -> std::optional<ObjectRef> {
    const EditorLevel* editing = EditorSession::level();
    return editing ? editing->selection() : std::nullopt;
  };
  view->grid = [] { return EditorSession::level() && EditorSession::level()->snapping(); };

  BuildToolbar(canvas, editor, wide);
  // Tall screens: what the last action did and the level's name under the toolbar, the checks
  // beside them, the properties above the palette. Wide ones: the checks and the properties at
  // the right.
  const float lineWidth = wide ? 1400.f : 640.f;
  const float lineX = 20 + lineWidth / 2;
  // The depth the toolbar takes from the top, one row or two; the status and title hang from it,
  // and on tall screens the checks do too.
  const float below = wide ? 150 : 290;
  editor->status = TextLine(canvas, "Status", {0, 1}, {lineX, -below - 60}, {lineWidth, 120}, 40,
                            told.empty() ? "Choose a piece below and tap the stage" : told);
  editor->title = TextLine(canvas, "Title", {0, 1}, {lineX, -below - 170}, {lineWidth, 80}, 54);
  editor->checks =
      TextLine(canvas, "Checks", {1, 1}, wide ? glm::vec2{-460, -300} : glm::vec2{-290, -below - 140},
               {wide ? 860.f : 560.f, wide ? 280.f : 270.f}, wide ? 38.f : 32.f, "", engine::ui::TextAnchor::UpperLeft);
  BuildPalette(canvas, editor, wide);
  // On a tall screen 215 is half the panel's height, so its lower edge sits at 290, just above the
  // palette, which ends at 280.
  editor->fields = wide ? Panel(canvas, "Properties", {1, 1}, {-460, -715}, {880, 490})
                        : Panel(canvas, "Properties", {0.5f, 0}, {0, 290 + 215}, {1200, 430});

  // An offered draft comes before the tour, which is shown only when there is no offer and the
  // stored flag is still 0. Both need the finished editor, so this stays last.
  if (offer) editor->OfferDraft(std::move(*offer));
  else if (engine::PreferenceStore::GetInt(LevelEditorUI::kTourSeenKey) == 0) editor->ShowTour(0);
}

// A second call does nothing. The editor scene's name is checked for both scenes, so the two must
// be registered together.
void RegisterEditorScenes() {
  if (engine::SceneManager::Exists(kEditorScene)) return;
  engine::SceneManager::RegisterUnlisted(kEditorScene, [](engine::Scene) { BuildEditorScene(); });
  engine::SceneManager::RegisterUnlisted(kMyLevelsScene, [](engine::Scene) { BuildMyLevelsScene(); });
}

}  // namespace ZEB::editor
