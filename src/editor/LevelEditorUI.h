#pragma once
// The editor scene's controller: it hands the pointer (in world units, where no panel is under
// it) to EditorPointer and the keys to PressKey, and keeps the screen in step with the level:
// the properties panel of the selection, undo and redo greyed when there is nothing to undo or
// redo, the level's checks by name, and one line saying what the last action did or why the
// level refused it. Test-play, save, share, opening a code, the draft offer and the tour start
// here.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "src/editor/EditorDraft.h"
#include "src/editor/EditorLevel.h"
#include "src/editor/EditorPointer.h"
#include "src/play/solver/BackgroundSolver.h"
#include "src/ui/ODButton.h"

namespace ZEB::editor {

// A palette button's entry: a tap chooses it, a drag from it places it where it is let go.
class PaletteItem : public engine::Component {
 public:
  const PaletteEntry* entry = nullptr;
};

class LevelEditorUI : public engine::Component {
 public:
  // The preference that the first-time tour was shown.
  static constexpr const char* kTourSeenKey = "Pawbridge_EditorTourSeen";

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> canvas;  // the screen canvas the panels are on
  engine::Ref<engine::GameObject> fields;  // the properties panel
  engine::Ref<engine::ui::Text> status, checks, title;
  engine::Ref<KW::ODButton> undo, redo, share, remove, duplicate;
  engine::Ref<engine::ui::Text> gridLabel;
  bool wide = false;  // a landscape screen: the properties stand at the right

  void Start() override;
  void Update() override;

  // What the buttons do (the keys do the same).
  void Undo();
  void Redo();
  void ToggleGrid();
  void Delete();
  void Duplicate();
  void TestPlay();
  void Save();
  void Share();
  // Runs the solver on the level in the background, with its progress and a way to stop it.
  void RateLevel();
  void OpenCode();
  void Back();
  void Choose(const PaletteEntry* entry);
  void ShowTour(int step);
  // The draft of a session that ended without saving, offered back.
  void OfferDraft(Draft draft);
  void Say(const std::string& text);
  // The level as drawn: while a drag lasts, as the drag would leave it.
  const LevelFile* Shown() const;

 private:
  EditorLevel& Editing() const;
  glm::vec2 WorldPoint() const;
  bool OverlayOpen() const { return static_cast<bool>(overlay_); }
  engine::GameObject* OpenOverlay(const std::string& name, glm::vec2 size);
  void CloseOverlay();
  void HandleKeys();
  void PollRating();
  void ShowRating();
  void HandlePointer();
  void Refresh();
  // The camera shows the whole level in the part of the screen the panels leave free.
  void FitView();
  void BuildFields();
  void SetField(const std::string& key, double value);

  std::unique_ptr<EditorPointer> pointer_;
  EditorLevel* pointerLevel_ = nullptr;  // the level the pointer was made for
  const PaletteEntry* pressedItem_ = nullptr;
  std::optional<LevelFile> preview_;
  std::optional<LevelFile> shown_;
  std::optional<ObjectRef> shownSelection_;
  bool shownSnapping_ = true;
  engine::Ref<engine::GameObject> overlay_;
  std::unique_ptr<BackgroundSolver> rating_;
  engine::Ref<engine::GameObject> ratingBar_;  // the progress bar's fill
  engine::Ref<engine::ui::Text> ratingText_;
};

}  // namespace ZEB::editor
