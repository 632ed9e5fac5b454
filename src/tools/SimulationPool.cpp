#include "src/tools/SimulationPool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#ifndef __EMSCRIPTEN__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/props/GoalBox.h"
#include "src/play/props/GoalBoxManager.h"
#include "src/tools/HeadlessGame.h"

namespace ZEB::tools {
namespace {

// What a play leaves for the process that asked for it.
struct Slot {
  int done;
  int outcome;
  int frames;
  float clearTime;
  float distance;
  int stars, starsTaken;
};

// How far the level's own kittens ended from the goal boxes, summed over the kittens (world
// units; a kitten in a box adds nothing, a fallen one much).
float DistanceToBoxes() {
  const KittyManager* kitties = KittyManager::Ins();
  const GoalBoxManager* boxes = GoalBoxManager::Ins();
  if (!kitties || !boxes) return 0;
  float sum = 0;
  for (const Kitty* k : kitties->RList()) {
    if (!k || k->isEnemy) continue;
    const glm::vec3 p = k->transform().position();
    float nearest = 1e6f;
    for (const GoalBox* b : boxes->list) {
      if (!b) continue;
      const glm::vec3 d = b->transform().position() - p;
      nearest = std::min(nearest, std::sqrt(d.x * d.x + d.y * d.y));
    }
    sum += nearest;
  }
  return sum;
}

// Plays one replay in a game of its own, brought up afresh as `pawbridge --headless --replay`
// brings it up, and fills its slot.
void PlayInto(HeadlessGame& game, const Replay& replay, int graceFrames, Slot& slot) {
  game.Restart();
  const ReplayResult r = PlayReplay(game.engine(), replay, graceFrames);
  slot.outcome = static_cast<int>(r.outcome);
  slot.frames = r.frames;
  slot.clearTime = r.clearTime;
  slot.distance = DistanceToBoxes();
  slot.stars = r.stars.total;
  slot.starsTaken = r.stars.taken;
  slot.done = 1;
}

#ifndef __EMSCRIPTEN__
void Silence() {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
  }
  engine::Log::SetConsoleEnabled(false);
}

// A worker's process: plays every `step`th replay from `first`, one after the other, while the
// deadline allows, and leaves without running exit handlers (they belong to the process it
// was forked from).
[[noreturn]] void RunWorker(HeadlessGame& game, const std::vector<Replay>& replays, std::size_t first, std::size_t step,
                            int graceFrames, Slot* slots, SimulationPool::Clock::time_point deadline) {
  Silence();
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // a search stopped from outside takes its workers with it
  for (std::size_t i = first; i < replays.size() && SimulationPool::Clock::now() < deadline; i += step)
    PlayInto(game, replays[i], graceFrames, slots[i]);
  _exit(0);
}

// Forks `jobs` workers, each playing its share of the replays; the slots come back through
// shared memory.
std::vector<Slot> ForkPlays(HeadlessGame& game, int jobs, const std::vector<Replay>& replays, int graceFrames,
                            SimulationPool::Clock::time_point deadline) {
  std::vector<Slot> out(replays.size(), Slot{});
  if (replays.empty() || SimulationPool::Clock::now() >= deadline) return out;
  const std::size_t bytes = sizeof(Slot) * replays.size();
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("cannot map memory for the simulations");
  Slot* slots = static_cast<Slot*>(shared);
  std::copy(out.begin(), out.end(), slots);
  // Buffered output would be written again by every child.
  std::cout.flush();
  std::fflush(nullptr);
  const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, jobs)), replays.size());
  std::size_t started = 0;
  for (std::size_t k = 0; k < workers; ++k) {
    const pid_t pid = fork();
    if (pid == 0) RunWorker(game, replays, k, workers, graceFrames, slots, deadline);
    if (pid < 0) break;  // no process to spare: the shares not started stay not run
    ++started;
  }
  for (std::size_t k = 0; k < started; ++k) waitpid(-1, nullptr, 0);
  std::copy(slots, slots + replays.size(), out.begin());
  munmap(shared, bytes);
  return out;
}
#endif

std::vector<Simulation> ToSimulations(const std::vector<Replay>& replays, const std::vector<Slot>& slots) {
  std::vector<Simulation> out(replays.size());
  for (std::size_t i = 0; i < replays.size(); ++i) {
    if (!slots[i].done) continue;
    out[i].ran = true;
    out[i].result.level = replays[i].level;
    out[i].result.outcome = static_cast<ReplayOutcome>(slots[i].outcome);
    out[i].result.frames = slots[i].frames;
    out[i].result.clearTime = slots[i].clearTime;
    out[i].result.stars = {slots[i].stars, slots[i].starsTaken};
    out[i].distanceToBoxes = slots[i].distance;
  }
  return out;
}

}  // namespace

SimulationPool::Mode SimulationPool::DefaultMode(int jobs) {
#ifdef __EMSCRIPTEN__
  (void)jobs;
  return Mode::InProcess;
#else
  return jobs > 1 ? Mode::Workers : Mode::InProcess;
#endif
}

SimulationPool::SimulationPool(HeadlessGame& game, int jobs, Mode mode)
    : game_(game), jobs_(mode == Mode::InProcess ? 1 : std::max(1, jobs)), mode_(mode) {
#ifdef __EMSCRIPTEN__
  mode_ = Mode::InProcess;
  jobs_ = 1;
#endif
}

int SimulationPool::DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::vector<Simulation> SimulationPool::Run(const std::vector<Replay>& replays, int graceFrames,
                                            Clock::time_point deadline) {
  std::vector<Slot> slots(replays.size(), Slot{});
#ifndef __EMSCRIPTEN__
  if (mode_ == Mode::Workers) return ToSimulations(replays, ForkPlays(game_, jobs_, replays, graceFrames, deadline));
#endif
  for (std::size_t i = 0; i < replays.size() && Clock::now() < deadline; ++i)
    PlayInto(game_, replays[i], graceFrames, slots[i]);
  return ToSimulations(replays, slots);
}

}  // namespace ZEB::tools
