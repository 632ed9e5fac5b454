// The solver's pace: level simulations a second on one core, each a one-drag gesture played
// headless as `pawbridge solve` plays them, in a process of its own and in this process (one
// job, so the figure is per core). The solver's reach in a given time grows with it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "src/tools/Gesture.h"
#include "src/tools/HeadlessGame.h"
#include "src/tools/SimulationPool.h"

namespace {

ZEB::tools::HeadlessGame& Game() {
  static ZEB::tools::HeadlessGame game;
  return game;
}

void Simulations(benchmark::State& state, ZEB::tools::SimulationPool& pool) {
  const int level = static_cast<int>(state.range(0));
  // Drag ends across the reach: some clear, some fall, some hold the kittens back.
  std::vector<ZEB::Replay> replays;
  for (int i = 0; i < 16; ++i) {
    const float x = -450.f + 60.f * static_cast<float>(i);
    replays.push_back(ZEB::tools::GestureReplay(level, {{ZEB::tools::FIRST_DRAG_FRAME, {x, (i % 4) * 60.f - 90.f}}}));
  }
  pool.Run({replays.front()}, 30 * 20);  // the warm-up play, outside the timing
  std::int64_t plays = 0, frames = 0;
  for (auto _ : state) {
    for (const ZEB::tools::Simulation& s : pool.Run(replays, 30 * 20)) {
      ++plays;
      frames += s.result.frames;
    }
  }
  state.counters["simulations_per_second"] =
      benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// Each play in a forked worker process, as on Linux.
void BM_LevelSimulations(benchmark::State& state) {
  static ZEB::tools::SimulationPool pool(Game(), 1, ZEB::tools::SimulationPool::Mode::Workers);
  Simulations(state, pool);
}
// One play after the other in this process, as in the browser.
void BM_LevelSimulationsInProcess(benchmark::State& state) {
  static ZEB::tools::SimulationPool pool(Game(), 1, ZEB::tools::SimulationPool::Mode::InProcess);
  Simulations(state, pool);
}
BENCHMARK(BM_LevelSimulations)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LevelSimulationsInProcess)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
