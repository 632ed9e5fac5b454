#include "src/scenes/HintDrags.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "src/menus/LevelHelp.h"
#include "src/play/hint/HintStroke.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelSource.h"
#include "src/play/replay/Replay.h"
#include "src/play/solver/BackgroundSolver.h"
#include "src/scenes/LevelFrame.h"
#include "src/ui/fit/DesignCameraFit.h"

namespace ZEB {
namespace {

// The one search under way: for the level known by `key` (its content), which its retries find
// again.
struct HintSearch {
  std::string key;
  std::unique_ptr<BackgroundSolver> solver;
  bool told = false;  // its end (the hint found, or why none) was logged
};
HintSearch& Search() {
  static HintSearch search;
  return search;
}
[[maybe_unused]] const bool kSearchResets = engine::Engine::AddRunStateReset([] { Search() = HintSearch{}; });

BackgroundSolver& SearchFor(const LevelFile& level, const std::string& key) {
  HintSearch& s = Search();
  if (!s.solver || s.key != key) {
    s.solver.reset();  // another level's search ends first
    s.key = key;
    // Two simulations at once where the machine has the cores for it: the search is niced
    // below the game, and its answer does not depend on how many run at once.
    SolveRequest request;
    request.jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 2);
    s.solver = std::make_unique<BackgroundSolver>(level, request);
  }
  return *s.solver;
}

// A replay's drags put into the world through the camera that the replay's screen had.
struct ReplayToWorld {
  engine::Ref<DesignCameraFit> fit;
  glm::vec2 home;
  std::vector<HintStroke> operator()(const Replay& replay) const {
    ScreenView recorded;
    recorded.screen = {replay.screenWidth, replay.screenHeight};
    const float aspect = static_cast<float>(replay.screenWidth) / static_cast<float>(replay.screenHeight);
    const DesignCameraFit::View view =
        fit ? fit->ViewFor(aspect, home.x)
            : DesignCameraFit::View{DesignCameraFit::OrthographicSizeFor(aspect), home.x};
    recorded.centre = {view.x, home.y};
    recorded.halfHeight = view.orthographicSize;
    return HintStrokes(replay, recorded);
  }
};

}  // namespace

void GiveHintItsDrags(const LevelFrame& frame, const LevelFile& level, const std::string& levelName) {
  LevelHelp* help = frame.help;
  if (!help) return;
  const ReplayToWorld toWorld{
      engine::Ref<DesignCameraFit>(frame.camera ? frame.camera->GetComponent<DesignCameraFit>() : nullptr),
      {level.camera.x, level.camera.y}};
  if (const Replay* held = LevelSource::HeldReplay(levelName)) {
    help->findStrokes = [toWorld, replay = *held] { return toWorld(replay); };
    return;
  }
  const std::string path = LevelSource::ReplayPath(levelName);
  std::error_code absent;
  if (std::filesystem::is_regular_file(path, absent)) {
    help->findStrokes = [toWorld, path] {
      Replay replay;
      std::string error;
      if (!Replay::LoadFile(path, replay, error)) {
        engine::Log::Warning("no hint for this level: " + error);
        return std::vector<HintStroke>{};
      }
      return toWorld(replay);
    };
    return;
  }
  // The level tools' plays (the sandbox) search nothing: they are the search.
  if (LevelSource::Records() == LevelRecords::None) return;
  // In a window the search starts with the level; a headless run, which waits for it anyway,
  // starts it only once the hint is wanted (most such runs never fail twice).
  const bool headless = engine::Application::isHeadless();
  const std::string key = LevelSource::ContentKey(level);
  if (!headless) SearchFor(level, key);
  help->pollSearch = [toWorld, level, key, headless](bool wait) -> std::optional<std::vector<HintStroke>> {
    HintSearch& s = Search();
    if ((!s.solver || s.key != key) && headless && !wait) return std::nullopt;
    BackgroundSolver& solver = SearchFor(level, key);
    const BackgroundSolver::State state = wait ? solver.Wait() : solver.Poll();
    if (state == BackgroundSolver::State::Searching) return std::nullopt;
    const bool first = !std::exchange(s.told, true);
    if (state == BackgroundSolver::State::Found) {
      if (first) engine::Log::Info("hint found by the search in " + std::to_string(solver.played()) + " plays");
      return toWorld(solver.replay());
    }
    if (first) {
      if (state == BackgroundSolver::State::NotFound)
        engine::Log::Info("no hint for this level: the search found no clear in " +
                          std::to_string(solver.report().tried) + " plays");
      else engine::Log::Warning("no hint for this level: the search failed: " + solver.error());
    }
    return std::vector<HintStroke>{};
  };
  help->SetSearching(true);
}

}  // namespace ZEB
