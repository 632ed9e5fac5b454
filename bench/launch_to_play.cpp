// The game launched in a window as a player launches it, with a fresh data folder (a first
// run: the splash, then level 1), timed from the moment the process starts to the moment
// level 1 is playable: its first frame has run (its input read the pointer) and been presented,
// as `pawbridge --trace-scenes` tells it.
//
// Beside it, the splash's own time: what showing the splash alone costs, that is opening a
// window to its first presented frame (bench_render_bare_window, the game's window and
// renderer and nothing else, timed the same way) and then the splash's time on screen, from
// its first presented frame to the frame that leaves it. Reports the medians of several
// launches and, last, launch-to-playable as a multiple of the splash's own time: whatever the
// first level needs that was not made while the splash showed.
//
//   bench_launch_to_play [launches]      (default 7; needs DISPLAY, see bench/README.md)
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/WindowRuns.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
  double splashShown = -1, splashLeft = -1, playable = -1;  // seconds from the process start
};

// Whether `line` is the trace line `pawbridge: scene "NAME" WHAT at T s`, if it is one about NAME.
bool IsTrace(const std::string& line, const std::string& name, const std::string& what) {
  return line.rfind("pawbridge: scene \"" + name + "\" " + what + " at ", 0) == 0;
}

// Runs `args` with its stderr read line by line; `seen(line, seconds since the start)` is
// called for each line as it arrives, by this process's clock, until it returns true. Then
// the program is asked to stop (SIGTERM, which the game takes as its window being closed).
// Returns false if the program ended or a minute passed first, with its last line in `tail`.
template <class Seen>
bool Follow(const std::vector<std::string>& args, Seen seen, std::string& tail) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const Clock::time_point start = Clock::now();
  const pid_t pid = bench::Spawn(args, fds[1]);
  close(fds[1]);
  bool done = false;
  std::string pending;
  while (pid > 0 && !done && Clock::now() < start + std::chrono::seconds(60)) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // it ended
    const double at = std::chrono::duration<double>(Clock::now() - start).count();
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; !done && (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      tail = pending.substr(0, end);
      done = seen(tail, at);
    }
  }
  if (pid > 0) {
    kill(pid, SIGTERM);
    bench::Wait(pid);
  }
  close(fds[0]);
  return done;
}

std::optional<Launch> LaunchOnce(const std::string& game, std::string& why) {
  bench::ScratchDir data;
  Launch launch;
  std::string tail;
  const bool ok = Follow(
      {game, "--data-dir", data.path, "--trace-scenes", "--frames", "3000"},
      [&](const std::string& line, double at) {
        if (IsTrace(line, "Splash", "shown") && launch.splashShown < 0) launch.splashShown = at;
        if (IsTrace(line, "Splash", "left") && launch.splashLeft < 0) launch.splashLeft = at;
        if (IsTrace(line, "Level0001", "shown")) launch.playable = at;
        return launch.playable >= 0;
      },
      tail);
  if (!ok || launch.splashShown < 0 || launch.splashLeft < 0) {
    why = "the game never showed the splash and then level 1; its last line: " + tail;
    return std::nullopt;
  }
  return launch;
}

// Seconds from the start of the bare window program to its first presented frame.
std::optional<double> BareWindowOnce(const std::string& bare, std::string& why) {
  double presented = -1;
  std::string tail;
  if (!Follow(
          {bare, "1"},
          [&](const std::string& line, double at) {
            if (line.rfind("first frame presented at ", 0) == 0) presented = at;
            return presented >= 0;
          },
          tail)) {
    why = bare + " presented no frame; its last line: " + tail;
    return std::nullopt;
  }
  return presented;
}

}  // namespace

int main(int argc, char** argv) {
  const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  if (!bench::PrepareDisplay("bench_launch_to_play")) return 1;
  const std::string game = bench::GameExe();
  const std::string bare =
      (std::filesystem::path(bench::SelfExe()).parent_path() / "bench_render_bare_window").string();
  std::vector<double> playable, window, splash, before, after;
  for (int i = 0; i < launches; ++i) {
    std::string why;
    const std::optional<double> w = BareWindowOnce(bare, why);
    const std::optional<Launch> l = w ? LaunchOnce(game, why) : std::nullopt;
    if (!l) {
      std::fprintf(stderr, "bench_launch_to_play: %s\n", why.c_str());
      return 1;
    }
    playable.push_back(l->playable);
    window.push_back(*w);
    splash.push_back(l->splashLeft - l->splashShown);
    before.push_back(l->splashShown);
    after.push_back(l->playable - l->splashLeft);
    std::printf(
        "launch %d: a bare window presents at %.3f s; the game shows the splash at %.3f s, leaves it at "
        "%.3f s, level 1 playable at %.3f s\n",
        i + 1, *w, l->splashShown, l->splashLeft, l->playable);
  }
  const double p = bench::Median(playable), w = bench::Median(window), s = bench::Median(splash);
  std::printf(
      "medians: level 1 playable at %.3f s; a bare window %.3f s, the splash on screen %.3f s "
      "(shown at %.3f s, level 1 %.3f s after it)\n",
      p, w, s, bench::Median(before), bench::Median(after));
  std::printf("splash on screen alone: %.2f×\n", p / s);
  std::printf("%.2f× the splash's own time (window and splash)\n", p / (w + s));
  return 0;
}
