#include "app/GameRun.h"

#include "app/DisplayGuard.h"
#include "app/SceneTrace.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlInputSource.h"
#include "engine/render/Window.h"
#include "engine/render/art/ProceduralArt.h"
#include "engine/services/EventsCommand.h"
#include "engine/store/StoreDatabase.h"
#include "src/editor/EditorScene.h"
#include "src/editor/EditorSession.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelSource.h"
#include "src/play/replay/Replay.h"
#include "src/play/replay/ReplayRecorder.h"
#include "src/play/replay/ShareCode.h"
#include "src/play/solver/BackgroundSolver.h"
#include "src/scenes/GameBoot.h"
#include "src/tools/OutputFile.h"
#include "src/tools/Solver.h"
#include "src/tools/Verifier.h"

namespace app {
namespace {

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "pawbridge: %s\n", message.c_str());
  return status;
}

// Without --headless the game needs a display; say so in one line rather than crash.
// SDL falls back to its offscreen driver when nothing else works; that is no display unless
// someone asked for it by name (SDL_VIDEODRIVER).
bool DisplayAvailable(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool fallback = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
  if (fallback && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "no X11 or Wayland display";
    return false;
  }
  return true;
}

// Asks for a PNG of the next drawn frame; a failure turns the exit status to 1.
void RequestShot(const std::string& path, int& status) {
  engine::RenderSystem::Get().RequestScreenshot(path, [&status](bool ok, const std::string& why) {
    if (!ok) status = Fail(1, "screenshot failed: " + why);
  });
}

// Writes what --record saw; a file that cannot be written turns the exit status to 2.
void WriteRecording(const ZEB::ReplayRecorder& recorder, const std::string& path, int& status) {
  const ZEB::Replay replay = recorder.Recording();
  std::string error;
  if (!replay.SaveFile(path, "Recorded with pawbridge --record.", error)) {
    status = Fail(2, error);
    return;
  }
  std::fprintf(stderr, "pawbridge: recorded %zu events of level %d in %s\n", replay.events.size(), replay.level,
               path.c_str());
}

// --frame-stats: measures every frame of the engine and prints the figures when the run ends,
// whichever way it ends.
class FrameStatsReport {
 public:
  FrameStatsReport(engine::Engine& engine, bool wanted) {
    if (wanted) engine.SetFrameStats(&stats_);
    wanted_ = wanted;
  }
  ~FrameStatsReport() {
    if (!wanted_) return;
    std::fprintf(stderr, "pawbridge: %s\n", stats_.Line().c_str());
    for (const engine::FrameStats::SceneStart& start : stats_.sceneStarts())
      std::fprintf(stderr, "pawbridge: %s\n", engine::FrameStats::Line(start).c_str());
  }
  // The page's loop outlives this function and its figures: nothing is measured there.
  void Detach(engine::Engine& engine) {
    engine.SetFrameStats(nullptr);
    wanted_ = false;
  }
  FrameStatsReport(const FrameStatsReport&) = delete;
  FrameStatsReport& operator=(const FrameStatsReport&) = delete;

 private:
  engine::FrameStats stats_;
  bool wanted_ = false;
};

#ifdef __EMSCRIPTEN__
struct PageFrame {
  static inline engine::Engine* engine = nullptr;
  static inline std::chrono::steady_clock::time_point last;
  static inline bool artPainted = false;
  // What a frame spends painting the pictures ahead of their first use: the page has no worker
  // thread for it, and a frame that paints them all at once would hold the page for long.
  static constexpr double kPaintSeconds = 0.006;
  static void Run() {
    if (!engine) return;
    const auto now = std::chrono::steady_clock::now();
    engine->RunFrame(std::chrono::duration<float>(now - last).count());
    last = now;
    if (!artPainted) artPainted = engine::ProceduralArt::PaintAhead(kPaintSeconds);
  }
};
#endif

// `pawbridge share FILE`: the level's code on stdout, with the replay next to the file when
// there is one.
int PrintShareCode(const std::string& path) {
  ZEB::LevelFile level;
  std::string error;
  if (!ZEB::LevelFile::LoadFile(path, path, level, error)) return Fail(2, "refused: " + error);
  std::optional<ZEB::Replay> replay;
  const std::string replayPath = ZEB::LevelSource::ReplayBeside(path);
  std::error_code absent;
  if (std::filesystem::is_regular_file(replayPath, absent)) {
    if (!ZEB::Replay::LoadFile(replayPath, replay.emplace(), error)) return Fail(2, "refused: " + error);
  }
  std::printf("%s\n", ZEB::ShareCode::Make(level, replay ? &*replay : nullptr).c_str());
  return 0;
}

}  // namespace

const char* VersionText() { return engine::Application::version(); }

int RunSolveTool(const Options& options) {
  ZEB::tools::SolveOptions solve;
  solve.levelFile = options.solveFile;
  solve.out = options.solveOut;
  // A cap of plays alone sets no time limit: its answer is the same on any machine.
  solve.seconds = options.seconds.value_or(options.plays > 0 ? 0 : solve.seconds);
  solve.plays = options.plays;
  solve.progress = options.progress;
  solve.jobs = options.jobs;
  solve.gridStep = options.grid.value_or(solve.gridStep);
  solve.everyStar = options.everyStar;
  return ZEB::tools::RunSolve(solve, std::cout, std::cerr);
}

int RunGame(const Options& options) {
  using engine::Application;
  if (!options.dataDir.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(options.dataDir, ec) && !std::filesystem::is_directory(options.dataDir, ec))
      return Fail(2, "--data-dir " + options.dataDir + ": not a directory");
    Application::SetPersistentDataPath(options.dataDir);
  }
  if (options.eventsCommand) {
    std::vector<std::string> words{"events"};
    words.insert(words.end(), options.eventsArgs.begin(), options.eventsArgs.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return engine::RunEventsCommand(static_cast<int>(argv.size()), argv.data());
  }
  if (const std::string problem = Application::assetsProblem(); !problem.empty()) return Fail(2, problem);
  if (const std::string problem = ZEB::ConfigurationProblem(); !problem.empty()) return Fail(2, problem);

  if (!options.shareFile.empty()) return PrintShareCode(options.shareFile);
  if (!options.levelsDir.empty()) {
    ZEB::LevelSource::UseFolder(options.levelsDir);
    if (const std::string problem = ZEB::LevelSource::Problem(); !problem.empty()) return Fail(2, problem);
  }
  if (!options.playLevel.empty()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(options.playLevel, ec)) {
      ZEB::LevelSource::UseFile(options.playLevel);
    } else {
      ZEB::LevelFile level;
      std::optional<ZEB::Replay> replay;
      std::string error;
      if (ZEB::ShareCode::Read(options.playLevel, level, error, &replay)) {
        ZEB::LevelSource::UseLevel(level, "the level code",
                                   replay ? std::make_shared<const ZEB::Replay>(*replay) : nullptr);
      } else {
#ifdef __EMSCRIPTEN__
        // A page opened from a damaged link starts the game as it is, saying why.
        std::fprintf(stderr, "pawbridge: refused: %s\n", error.c_str());
#else
        return Fail(2, "refused: " + error);
#endif
      }
    }
  }
  for (const auto& [option, path, kind] : {std::tuple{"--screenshot", options.screenshot, ZEB::tools::OutputKind::Png},
                                           std::tuple{"--record", options.record, ZEB::tools::OutputKind::Replay}}) {
    if (path.empty()) continue;
    const std::string problem = ZEB::tools::OutputFileProblem(option, path, kind, {options.replay});
    if (!problem.empty()) return Fail(2, problem);
  }
  if (options.tool == Options::Tool::Solve) return RunSolveTool(options);
  if (options.tool == Options::Tool::Verify) {
    ZEB::tools::VerifyOptions verify;
    verify.rate = options.rate;
    verify.rateSeconds = options.seconds.value_or(verify.rateSeconds);
    verify.jobs = options.jobs;
    verify.gridStep = options.grid.value_or(verify.gridStep);
    verify.ablate = options.ablate;
    verify.similar = options.similar;
    verify.markdown = options.markdown;
    return ZEB::tools::RunVerify(verify, std::cout, std::cerr);
  }

#ifdef __EMSCRIPTEN__
  // The browser owns the loop and calls back once per display frame. It exists before the window
  // does, so that the renderer can set its pace; frames run once the game is set up.
  emscripten_set_main_loop(PageFrame::Run, 0, false);
#endif
  Application::SetHeadless(options.headless);
  Application::SetDebugRun(options.debug);
  // Headless runs are deterministic: a fixed seed unless one is given, and ids drawn from it.
  const std::uint64_t seed =
      options.seed ? *options.seed : (options.headless ? 0 : static_cast<std::uint64_t>(std::time(nullptr)));
  engine::Random::InitState(seed);
  engine::SetGuidDeterministic(options.headless, seed);

  std::unique_ptr<engine::Window> window;
  if (!options.headless) {
    // The pictures are painted on a worker while the window opens and the audio, the game and
    // the splash start.
    engine::ProceduralArt::PaintSharedInBackground();
    std::string why;
    if (!DisplayAvailable(why)) return Fail(1, "no display available (" + why + "); use --headless");
    engine::WindowOptions windowOptions;
    if (options.width > 0) {
      windowOptions.width = options.width;
      windowOptions.height = options.height;
    }
    window = engine::Window::Open(windowOptions, &why);
    if (!window) return Fail(1, "cannot open the window: " + why);
    GuardDisplay([] { engine::StoreDatabase::CloseShared(); });
  }

  auto ownedEngine = std::make_unique<engine::Engine>();
  engine::Engine& engine = *ownedEngine;
  FrameStatsReport frameStats(engine, options.frameStats);
  if (!window && options.width > 0) engine::Screen::SetSize(options.width, options.height);
  std::unique_ptr<engine::SdlInputSource> input;
  if (window) {
    engine::RenderSystem::Get().SetDevice(&window->device());
    input = std::make_unique<engine::SdlInputSource>(*window, &engine);
    engine.SetInputSource(input.get());
  }
  engine::Audio::Init(options.headless);
  engine.GetSystem<engine::AudioPump>();  // mixes with the frame clock

  // A level without a replay has its hint searched for by this same program, run apart: in the
  // browser, its solver build in a Web Worker (app/solver_worker).
#ifdef __EMSCRIPTEN__
  ZEB::BackgroundSolver::SetProgram("solver.js");
#else
  ZEB::BackgroundSolver::SetProgram("/proc/self/exe");
#endif
  ZEB::RegisterGame();
  ZEB::editor::RegisterEditorScenes();
  // --record: the recorder stands between the game and its input (the window's, or the replay's).
  ZEB::ReplayRecorder recorder(options.level);
  ZEB::ReplayRecorder* record = options.record.empty() ? nullptr : &recorder;
  if (record && input) {
    recorder.SetInner(input.get());
    engine.SetInputSource(&recorder);
  }
  if (!options.replay.empty()) {
    // A replay drives its own level and frames and prints its outcome as the last line.
    int status = ZEB::RunReplay(engine, options.replay, options.level, std::cout, std::cerr, record);
    std::cout.flush();
    if (record && status != 2) WriteRecording(recorder, options.record, status);
    // --frames N: the game runs on for N frames after the outcome (to see what follows it).
    const float dt = 1.f / static_cast<float>(Application::targetFrameRate());
    for (long long frame = 0; frame < options.frames.value_or(0); ++frame) engine.RunFrame(dt);
    if (!options.screenshot.empty()) {
      RequestShot(options.screenshot, status);
      engine.RunFrame(0);
    }
    engine::Audio::Shutdown();
    return status;
  }
  std::string error;
  if (options.edit && !options.editFile.empty() && !ZEB::editor::EditorSession::OpenFile(options.editFile, error)) {
    engine::Audio::Shutdown();
    return Fail(2, "refused: " + error);
  }
  if (!ZEB::StartGame(options.level, options.edit ? ZEB::editor::kEditorScene : options.scene, error)) {
    engine::Audio::Shutdown();
    return Fail(2, error);
  }
  // A window's first frame shows the start scene rather than an empty one. Headless runs keep
  // their empty first frame, so that every frame of them stays as it was.
  if (window) engine.ApplySceneLoads();

  int status = 0;
  using Clock = std::chrono::steady_clock;
#ifdef __EMSCRIPTEN__
  // From here on the page's loop runs the frames; the engine, the window and the input live on
  // for the page's life, and main returns without ending the program.
  frameStats.Detach(engine);
  PageFrame::engine = ownedEngine.release();
  PageFrame::last = Clock::now();
  (void)window.release();
  (void)input.release();
  return 0;
#endif

  const long long frames = options.frames.value_or(-1);
  SceneTrace trace(stderr);
  auto last = Clock::now();
  for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (Application::quitRequested()) break;
    const bool lastFrame = frames >= 0 && frame == frames - 1;
    if (lastFrame && !options.screenshot.empty()) RequestShot(options.screenshot, status);
    // A frame keeps the rate it starts at: one that loads a scene with another rate is paced
    // as it began, and the new rate holds from the next frame on.
    const float frameSeconds = 1.f / static_cast<float>(Application::targetFrameRate());
    float dt;
    if (options.headless) {
      dt = frameSeconds;
    } else {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    if (options.traceScenes) trace.BeforeFrame();
    engine.RunFrame(dt);
    if (options.traceScenes) trace.AfterFrame();
    if (!options.headless) {
      // Pace to the target frame rate when the display does not (no vsync).
      const auto budget = std::chrono::duration<float>(frameSeconds);
      const auto spent = Clock::now() - last;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  if (frames < 0 && !options.screenshot.empty()) {
    RequestShot(options.screenshot, status);
    engine.RunFrame(0);
  }
  if (record) WriteRecording(recorder, options.record, status);
  engine::Audio::Shutdown();
  return status;
}

}  // namespace app
