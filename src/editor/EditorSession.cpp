/*
 * Keeps one process-wide state with the level being edited, the play in progress and the author's
 * clear, so that they outlast a change of scene. StartPlay notes the chosen levels and the current
 * input, installs the level with any recording or replaying input, and loads the level scene.
 * EndPlay puts both back and, after a cleared recorded test, marks the level and notes the time.
 * Every start goes through StartPlay, which ends a play still under way before it notes anything.
 */
#include "src/editor/EditorSession.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/editor/TestPlayInput.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/NextSceneLoadHandler.h"

namespace ZEB::editor {
namespace {

namespace fs = std::filesystem;

// The time of the author's clear, for the level as it was cleared.
struct AuthorClear {
  LevelFile level;
  float seconds = 0;
};

// A play started from the editor's scenes: what to put back when it ends.
struct EditorPlay {
  LevelSource::Choice levels;                  // the levels the player had
  std::unique_ptr<engine::InputSource> input;  // stands in front of the player's input
  // Points into the object that `input` owns, so it must not be used after that is gone. Null for
  // a play that is not recorded, which is how EndPlay tells a test-play from the others.
  TestPlayRecorder* recorder = nullptr;        // a test-play's attempts (the input)
  engine::InputSource* inner = nullptr;        // the input it stands in front of
  // EndPlay compares this with the level then open, so a clear counts only for the content that
  // was played.
  LevelFile tried;                             // the level as it was played
};

struct State {
  std::optional<EditorLevel> level;
  std::optional<EditorPlay> play;
  bool draftOffered = false;
  std::optional<AuthorClear> authorClear;
};

// Built on the first call, so it does not depend on the order in which static objects are set up.
State& Current() {
  static State state;
  return state;
}

// A level of one run is not the editor's level in the next.
[[maybe_unused]] const bool kSessionResets = engine::Engine::AddRunStateReset([] { Current() = State{}; });

// What stands in front of the player's input in a play, if anything.
enum class PlayInput { Player, Recorded, Watched };

void StartPlay(const LevelFile& level, const std::string& label, bool sandbox, const std::string& returnScene,
               PlayInput kind, const Replay* watched = nullptr) {
  State& s = Current();
  // The earlier play is ended before anything is noted. Otherwise the test level would be kept as
  // the player's choice, and the old recorder as the player's input.
  if (s.play) EditorSession::EndPlay();
  EditorPlay play;
  play.levels = LevelSource::Chosen();
  play.tried = level;
  LevelSource::UseLevel(level, label);
  LevelSource::SetSandbox(sandbox);
  engine::Engine& engine = engine::Engine::Current();
  play.inner = engine.inputSource();
  if (kind == PlayInput::Recorded) {
    auto recorder = std::make_unique<TestPlayRecorder>();
    recorder->SetInner(play.inner);
    play.recorder = recorder.get();
    play.input = std::move(recorder);
  } else if (kind == PlayInput::Watched && watched) {
    play.input = std::make_unique<WatchInput>(*watched, glm::vec2{level.camera.x, level.camera.y});
  }
  if (play.input) engine.SetInputSource(play.input.get());
  // Moving the play moves the pointer and not the input object, so the address given to the engine
  // above stays good.
  s.play = std::move(play);
  NextSceneLoadHandler::returnScene = returnScene;
  engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(1));
}

}  // namespace

EditorLevel* EditorSession::level() {
  State& s = Current();
  return s.level ? &*s.level : nullptr;
}

void EditorSession::Open(EditorLevel level) { Current().level.emplace(std::move(level)); }

bool EditorSession::OpenFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    Open(EditorLevel(EditorLevel::NewLevel(), path));
    return true;
  }
  LevelFile file;
  if (!LevelFile::LoadFile(path, path, file, error)) return false;
  Open(EditorLevel(std::move(file), path));
  return true;
}

void EditorSession::Close() { Current().level.reset(); }

std::optional<Draft> EditorSession::DraftToOffer() {
  State& s = Current();
  if (s.draftOffered) return std::nullopt;
  // Set before the store is read, so a later visit to the editor does not ask again, even if
  // nothing was found this time.
  s.draftOffered = true;
  std::optional<Draft> draft = EditorDraft::Pending();
  if (draft && s.level && draft->level == s.level->level()) return std::nullopt;
  return draft;
}

void EditorSession::StartTestPlay() {
  if (EditorLevel* editing = level())
    StartPlay(editing->level(), "the level being made", true, kEditorScene, PlayInput::Recorded);
}

void EditorSession::PlayThenReturn(const LevelFile& level, const std::string& label, const std::string& returnScene) {
  StartPlay(level, label, false, returnScene, PlayInput::Player);
}

void EditorSession::Watch(const Replay& replay) {
  if (EditorLevel* editing = level())
    StartPlay(editing->level(), "the level being made", true, kEditorScene, PlayInput::Watched, &replay);
}

std::optional<float> EditorSession::AuthorClearSeconds() {
  // The stored copy must equal the level as it is now, so an edit, or another level opened since,
  // gives no time.
  const State& s = Current();
  if (!s.level || !s.authorClear || !s.level->clearedByAuthor() || !(s.authorClear->level == s.level->level()))
    return std::nullopt;
  return s.authorClear->seconds;
}

bool EditorSession::playing() { return Current().play.has_value(); }

std::string EditorSession::EndPlay() {
  State& s = Current();
  if (!s.play) return {};
  // Taken out of the state first, so playing() is already false and a second call does nothing.
  // The local keeps the input object alive until the engine has its old source back.
  EditorPlay play = std::move(*s.play);
  s.play.reset();
  LevelSource::Use(play.levels);
  NextSceneLoadHandler::returnScene.clear();
  engine::Engine& engine = engine::Engine::Current();
  // Only a source that is still this play's own is replaced; one set by other code in the meantime
  // stays.
  if (play.input && engine.inputSource() == play.input.get()) engine.SetInputSource(play.inner);
  if (!play.recorder) return {};
  if (!play.recorder->cleared()) return "Not cleared yet: clear the test-play to prove the level.";
  if (!s.level || !(s.level->level() == play.tried)) return {};
  s.level->MarkClearedByAuthor(play.recorder->Recording());
  s.authorClear = AuthorClear{play.tried, play.recorder->clearSeconds().value_or(0)};
  return "Cleared by its author: the level can be shared.";
}

std::string EditorSession::LevelsFolder() {
  return (fs::path(engine::Application::persistentDataPath()) / "levels").string();
}

std::string EditorSession::NewLevelPath() {
  const fs::path folder(LevelsFolder());
  std::error_code ec;
  // Takes the first free number: with Level0001.json and Level0002.json in the folder, the answer
  // is Level0003.json.
  for (int n = 1; n < 10000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%04d.json", n);
    if (!fs::exists(folder / name, ec)) return (folder / name).string();
  }
  return (folder / "Level9999.json").string();
}

}  // namespace ZEB::editor
