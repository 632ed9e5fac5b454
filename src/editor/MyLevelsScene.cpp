/*
 * Lists the level files of the levels folder and builds the menu scene that offers each readable
 * one to edit or to play. The folder is scanned while the scene is being built, so the rows show
 * its state at that moment. A row's buttons keep their own copy of the entry and go back to the
 * file by its path when pressed, handing the level to EditorSession.
 */
#include "src/editor/MyLevelsScene.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/editor/EditorSession.h"
#include "src/editor/EditorWidgets.h"
#include "src/play/level/LevelFile.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/scenes/MenuWidgets.h"
#include "src/scenes/SoundPlayers.h"
#include "src/scenes/WorldScenery.h"
#include "src/ui/fit/DesignCameraFit.h"

namespace ZEB::editor {
namespace {

namespace fs = std::filesystem;
namespace ui = engine::ui;
using engine::GameObject;

// The editor scene loads only once the session has the level; a file that has stopped opening
// since the list was built leaves the player on the list.
void EditMyLevel(const MyLevel& level) {
  std::string error;
  if (!EditorSession::OpenFile(level.path, error)) return;
  engine::SceneManager::LoadScene(kEditorScene);
}

void PlayMyLevel(const MyLevel& level) {
  LevelFile file;
  std::string error;
  // The list keeps just path, name and error, so the level itself is read again here.
  if (!LevelFile::LoadFile(level.path, level.path, file, error)) return;
  EditorSession::PlayThenReturn(file, level.path, kMyLevelsScene);
}

}  // namespace

std::vector<MyLevel> MyLevels() {
  std::vector<MyLevel> levels;
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields an empty range instead of an
  // exception, and the list comes out empty.
  for (const auto& e : fs::directory_iterator(EditorSession::LevelsFolder(), ec)) {
    const fs::path& p = e.path();
    const std::string file = p.filename().string();
    // A name such as "cat.replay.json" also has the extension ".json", so replays have to be told
    // apart by the middle of the name.
    if (!e.is_regular_file(ec) || p.extension() != ".json" || file.find(".replay.") != std::string::npos) continue;
    MyLevel level{p.string(), p.stem().string(), {}};
    LevelFile read;
    // The name starts as the file's stem and stays so when the read fails or the level has an
    // empty name.
    if (LevelFile::LoadFile(level.path, file, read, level.error)) {
      if (!read.name.empty()) level.name = read.name;
    }
    levels.push_back(std::move(level));
  }
  // Directory order is unspecified, so sorting keeps the rows steady between visits. The
  // comparison is by character: "10.json" comes before "2.json".
  std::sort(levels.begin(), levels.end(), [](const MyLevel& a, const MyLevel& b) { return a.path < b.path; });
  return levels;
}

void BuildMyLevelsScene() {
  EditorSession::EndPlay();
  CreateFittedMenuCamera();
  BuildWorldScenery(0, {0, 0});
  BuildMusicPlayer();

  const bool wide = engine::Screen::width() > engine::Screen::height();
  GameObject* canvas = engine::CreateGameObject("MyLevelsCanvas");
  menu::ScreenCanvas(canvas, 100);
  if (wide) canvas->GetComponent<ui::CanvasScaler>()->referenceResolution = {menu::kReference.y, menu::kReference.x};
  TextLine(canvas, "Title", {0.5f, 1}, {0, -150}, {800, 160}, 100, "My levels", ui::TextAnchor::MiddleCenter);
  TextButton(canvas, "Back", {0, 1}, {170, -150}, {260, 130}, "Back", [] {
    // Falls back to the editor scene when the home scene does not exist.
    const char* home = NextSceneLoadHandler::HOME_SCENE_NAME;
    engine::SceneManager::LoadScene(engine::SceneManager::Exists(home) ? home : kEditorScene);
  });
  TextButton(canvas, "New", {1, 1}, {-190, -150}, {300, 130}, "New level", [] {
    EditorSession::Open(EditorLevel(EditorLevel::NewLevel(), ""));
    engine::SceneManager::LoadScene(kEditorScene);
  });

  GameObject* box = menu::UiObject("List", canvas, {0.5f, 0}, {0, 0}, {1140, 0});
  auto* boxRect = box->GetComponent<ui::RectTransform>();
  // Anchored to both the bottom and the top, the list stretches with the canvas: at a height of
  // 1920 it gets 1920 - 50 - 280 = 1590.
  boxRect->SetAnchors({0.5f, 0}, {0.5f, 1});
  boxRect->SetOffsetMin({-570, 50});
  boxRect->SetOffsetMax({570, -280});
  auto* scroll = box->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = menu::Fill("Viewport", box);
  viewport->AddComponent<ui::RectMask2D>();
  menu::Picture(viewport, "ui_white", engine::Color(1, 1, 1, 0.01f));  // takes the drags between rows
  GameObject* content = engine::CreateGameObject("Content", viewport);
  auto* contentRect = ui::EnsureRectTransform(*content);
  const std::vector<MyLevel> levels = MyLevels();
  const float rowHeight = 170;
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  // At least one row high, so the "Empty" line has room: no levels give 170, five give 850.
  contentRect->SetSizeDelta({0, std::max(1.f, static_cast<float>(levels.size())) * rowHeight});
  contentRect->SetAnchoredPosition({0, 0});
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<ui::RectTransform>();
  if (levels.empty())
    TextLine(content, "Empty", {0.5f, 1}, {0, -rowHeight / 2}, {1100, rowHeight}, 48,
             "No level yet: make one with \"New level\"", ui::TextAnchor::MiddleCenter);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const MyLevel& level = levels[i];
    // Row centres go down from the content's top: -85, -255, -425. Each row is 16 shorter than its
    // slot, which leaves the gap.
    GameObject* row =
        Panel(content, "Row", {0.5f, 1}, {0, -rowHeight * (static_cast<float>(i) + 0.5f)}, {1120, rowHeight - 16});
    const std::string what = level.error.empty() ? level.name : level.name + ": does not read";
    TextLine(row, "Name", {0, 0.5f}, {330, 0}, {620, rowHeight - 20}, 48, what);
    if (!level.error.empty()) continue;
    // Captured by value, because the vector that `level` refers into is gone once this function
    // returns.
    TextButton(row, "Edit", {1, 0.5f}, {-370, 0}, {220, 120}, "Edit", [level] { EditMyLevel(level); });
    TextButton(row, "Play", {1, 0.5f}, {-130, 0}, {220, 120}, "Play", [level] { PlayMyLevel(level); });
  }
}

}  // namespace ZEB::editor
