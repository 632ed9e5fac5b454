// A whole level played headless from its solution replay: loading, the drag, the kittens'
// walk and the clear, as `pawbridge --headless --replay` runs it. Reports the level frames
// played per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "src/play/replay/Replay.h"
#include "src/scenes/GameBoot.h"

namespace {

ZEB::Replay Solution(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "replays/Level%04d.json", level);
  ZEB::Replay replay;
  std::string error;
  if (!ZEB::Replay::Parse(engine::Resources::LoadText(name).value_or(""), name, replay, error))
    std::fprintf(stderr, "%s\n", error.c_str());
  return replay;
}

void BM_LevelReplay(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Application::SetHeadless(true);
  engine::Application::SetTargetFrameRate(30);
  const int level = static_cast<int>(state.range(0));
  std::int64_t frames = 0;
  bool cleared = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    ZEB::RegisterGame();
    const ZEB::Replay replay = Solution(level);
    state.ResumeTiming();
    const ZEB::ReplayResult result = ZEB::PlayReplay(*engine, replay);
    frames += result.frames;
    cleared &= result.outcome == ZEB::ReplayOutcome::Cleared;
    state.PauseTiming();
    engine.reset();
    engine::Time::SetTimeScale(1);
    engine::Log::ClearEntries();
    state.ResumeTiming();
  }
  if (!cleared) state.SkipWithError("the solution did not clear the level");
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelReplay)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
