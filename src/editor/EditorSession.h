#pragma once
// The editor's state across scenes: the level being made (with its undo history and selection)
// lives here, so that a test-play, which is a level scene of its own, comes back to the editor
// as it was left. A test-play plays the level as it stands in the sandbox (no records, ads or
// analytics), through the level scene every level uses; home and "next" bring the editor back,
// a retry plays the same test again. A clear is recorded and becomes the level's proof.
#include <memory>
#include <optional>
#include <string>

#include "src/editor/EditorDraft.h"
#include "src/editor/EditorLevel.h"
#include "src/play/level/LevelSource.h"
#include "src/play/levelend/NextSceneLoadHandler.h"

namespace ZEB::editor {

// The editor's scenes, outside the numbered list.
inline constexpr const char* kEditorScene = NextSceneLoadHandler::EDITOR_SCENE_NAME;
inline constexpr const char* kMyLevelsScene = NextSceneLoadHandler::MY_LEVELS_SCENE_NAME;

class EditorSession {
 public:
  // The level being edited; none before the editor opens a level.
  static EditorLevel* level();
  static void Open(EditorLevel level);
  // A level file to edit (`pawbridge edit FILE`); a path that holds no file yet starts a new
  // level that saves there. False with the reader's message for a file it refuses.
  static bool OpenFile(const std::string& path, std::string& error);
  static void Close();
  // The draft a run that ended without saving left in the store, once a run, when it differs
  // from the level open (EditorDraft).
  static std::optional<Draft> DraftToOffer();

  // Plays the level as it stands, in the sandbox, and records the attempts.
  static void StartTestPlay();
  // Plays `level` as level 1 (the player's own levels: only their own cleared mark), coming
  // back to `returnScene` when left.
  static void PlayThenReturn(const LevelFile& level, const std::string& label, const std::string& returnScene);
  // Plays the level as it stands in the sandbox with the drags of `replay` (a solver's clear,
  // found on its own screen) in place of the player's.
  static void Watch(const Replay& replay);
  // The time of the author's clear on the level's clock, while the level is as it was cleared.
  static std::optional<float> AuthorClearSeconds();
  // Whether a play started here is under way (or just ended).
  static bool playing();
  // Back from the play: the levels the player had are put back; a test-play that cleared the
  // level makes it "cleared by its author". Returns what to tell the author (empty: nothing).
  static std::string EndPlay();

  // Where the player's own levels are kept: <data dir>/levels/.
  static std::string LevelsFolder();
  // A file name there that no level uses yet (LevelNNNN.json).
  static std::string NewLevelPath();
};

}  // namespace ZEB::editor
