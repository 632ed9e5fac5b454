#include "src/tools/SimulationPool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <set>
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

void Silence() {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
  }
  engine::Log::SetConsoleEnabled(false);
}

// A play's process: plays, fills its slot and leaves without running exit handlers (they
// belong to the process it was forked from).
[[noreturn]] void RunChild(engine::Engine& engine, const Replay& replay, int graceFrames, Slot& slot) {
  Silence();
  const ReplayResult r = PlayReplay(engine, replay, graceFrames);
  slot.outcome = static_cast<int>(r.outcome);
  slot.frames = r.frames;
  slot.clearTime = r.clearTime;
  slot.distance = DistanceToBoxes();
  slot.stars = r.stars.total;
  slot.starsTaken = r.stars.taken;
  slot.done = 1;
  _exit(0);
}

// Forks one process a play, `jobs` at a time, from this process's state.
std::vector<Slot> ForkPlays(engine::Engine& engine, int jobs, const std::vector<Replay>& replays, int graceFrames,
                            SimulationPool::Clock::time_point deadline) {
  std::vector<Slot> out(replays.size(), Slot{});
  if (replays.empty()) return out;
  const std::size_t bytes = sizeof(Slot) * replays.size();
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("cannot map memory for the simulations");
  Slot* slots = static_cast<Slot*>(shared);
  std::copy(out.begin(), out.end(), slots);
  // Buffered output would be written again by every child.
  std::cout.flush();
  std::fflush(nullptr);
  std::set<pid_t> running;
  std::size_t next = 0;
  auto reapOne = [&] {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid > 0) running.erase(pid);
    return pid > 0;
  };
  while (next < replays.size() || !running.empty()) {
    const bool start = next < replays.size() && SimulationPool::Clock::now() < deadline;
    if (start && static_cast<int>(running.size()) < jobs) {
      const pid_t pid = fork();
      if (pid == 0) RunChild(engine, replays[next], graceFrames, slots[next]);
      if (pid > 0) {
        running.insert(pid);
        ++next;
        continue;
      }
      // No process to spare: wait for one to end, then try again.
      if (running.empty()) break;
    }
    if (!start) next = replays.size();
    if (!running.empty() && !reapOne()) break;
  }
  std::copy(slots, slots + replays.size(), out.begin());
  munmap(shared, bytes);
  return out;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The cold server: reads batches (a count, the grace, then each replay as text), plays them
// from its own untouched state and answers with the slots, until its pipe closes.
[[noreturn]] void Serve(engine::Engine& engine, int jobs, int in, int out) {
  Silence();
  for (;;) {
    std::uint32_t count = 0;
    std::int32_t grace = 0;
    if (!ReadAll(in, &count, sizeof count) || !ReadAll(in, &grace, sizeof grace)) _exit(0);
    std::vector<Replay> replays(count);
    for (Replay& r : replays) {
      std::uint32_t size = 0;
      if (!ReadAll(in, &size, sizeof size)) _exit(1);
      std::string text(size, '\0');
      std::string error;
      if (!ReadAll(in, text.data(), size) || !Replay::Parse(text, "replay", r, error)) _exit(1);
    }
    const std::vector<Slot> slots = ForkPlays(engine, jobs, replays, grace, SimulationPool::Clock::time_point::max());
    if (!slots.empty() && !WriteAll(out, slots.data(), sizeof(Slot) * slots.size())) _exit(1);
  }
}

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

SimulationPool::SimulationPool(engine::Engine& engine, int jobs) : engine_(engine), jobs_(std::max(1, jobs)) {
  signal(SIGPIPE, SIG_IGN);  // a server that died is seen as a failed write, not a lost process
  int requests[2], answers[2];
  if (pipe(requests) != 0) return;
  if (pipe(answers) != 0) {
    close(requests[0]);
    close(requests[1]);
    return;
  }
  std::cout.flush();
  std::fflush(nullptr);
  server_ = fork();
  if (server_ == 0) {
    close(requests[1]);
    close(answers[0]);
    Serve(engine_, jobs_, requests[0], answers[1]);
  }
  close(requests[0]);
  close(answers[1]);
  toServer_ = requests[1];
  fromServer_ = answers[0];
  if (server_ < 0) {
    close(toServer_);
    close(fromServer_);
    toServer_ = fromServer_ = -1;
  }
}

SimulationPool::~SimulationPool() {
  if (toServer_ >= 0) close(toServer_);
  if (fromServer_ >= 0) close(fromServer_);
  if (server_ > 0) waitpid(server_, nullptr, 0);
}

int SimulationPool::DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void SimulationPool::WarmUp(int level) {
  if (warmed_) return;
  warmed_ = true;
  // A whole play that ends: a nudge starts the kittens, and the level runs to its end.
  Replay nudge;
  nudge.level = level;
  nudge.events = {{10, engine::Pointer(engine::InputEventType::PointerDown, {270, 400})},
                  {11, engine::Pointer(engine::InputEventType::PointerMove, {271, 400})},
                  {12, engine::Pointer(engine::InputEventType::PointerUp, {271, 400})}};
  PlayReplay(engine_, nudge, 30 * 20);
}

std::vector<Simulation> SimulationPool::Run(const std::vector<Replay>& replays, int graceFrames,
                                            Clock::time_point deadline) {
  if (replays.empty()) return {};
  WarmUp(replays.front().level);
  return ToSimulations(replays, ForkPlays(engine_, jobs_, replays, graceFrames, deadline));
}

std::vector<Simulation> SimulationPool::RunCold(const std::vector<Replay>& replays, int graceFrames) {
  std::vector<Slot> slots(replays.size(), Slot{});
  const std::uint32_t count = static_cast<std::uint32_t>(replays.size());
  const std::int32_t grace = graceFrames;
  bool ok = toServer_ >= 0 && !replays.empty() && WriteAll(toServer_, &count, sizeof count) &&
            WriteAll(toServer_, &grace, sizeof grace);
  for (std::size_t i = 0; ok && i < replays.size(); ++i) {
    const std::string text = replays[i].Text();
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    ok = WriteAll(toServer_, &size, sizeof size) && WriteAll(toServer_, text.data(), text.size());
  }
  if (ok && !ReadAll(fromServer_, slots.data(), sizeof(Slot) * slots.size()))
    std::fill(slots.begin(), slots.end(), Slot{});
  return ToSimulations(replays, slots);
}

}  // namespace ZEB::tools
