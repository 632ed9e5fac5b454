#pragma once
// What the window benchmarks share: the display they need, the game executable beside them,
// a scratch data folder per run, child processes and medians.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

// A window needs an X display; the sound goes to SDL's silent device unless the caller chose
// one, so the runs mix sound as a player's would on any machine, sound card or not.
inline bool PrepareDisplay(const char* program) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "%s: needs an X display (DISPLAY); run it under Xvfb, see bench/README.md\n", program);
    return false;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}

// This program's own path, and the game's: build/pawbridge beside build/bench/, unless
// PAWBRIDGE_EXE names another.
inline std::string SelfExe() { return std::filesystem::read_symlink("/proc/self/exe").string(); }
inline std::string GameExe() {
  if (const char* exe = std::getenv("PAWBRIDGE_EXE"); exe && *exe) return exe;
  return (std::filesystem::path(SelfExe()).parent_path().parent_path() / "pawbridge").string();
}

// A fresh data folder (in memory where the system has it), removed when this goes.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "pawbridge_bench.XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};

// Starts `args` (args[0] the program) with its stdout to /dev/null and its stderr to
// `stderrFd` (or /dev/null for -1); returns the pid, or -1.
inline pid_t Spawn(const std::vector<std::string>& args, int stderrFd) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  dup2(stderrFd >= 0 ? stderrFd : null, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  std::_Exit(127);
}

// Waits for the child; its exit status (-1 when a signal ended it) and peak memory in MB.
struct Ended {
  int status = -1;
  double peakMb = 0;
};
inline Ended Wait(pid_t pid) {
  int status = 0;
  rusage usage{};
  Ended e;
  if (wait4(pid, &status, 0, &usage) != pid) return e;
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  e.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return e;
}

// Runs `args` to its end, or for at most `seconds` (then asks it to stop with SIGTERM, which
// the game takes as its window being closed); returns what it wrote on stderr, or nothing if
// it could not be started or did not end well.
inline std::optional<std::string> StderrOfRun(const std::vector<std::string>& args, double seconds) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const pid_t pid = Spawn(args, fds[1]);
  close(fds[1]);
  std::string text;
  bool stopped = false;
  while (pid > 0) {
    if (!stopped && std::chrono::steady_clock::now() >= until) {
      kill(pid, SIGTERM);
      stopped = true;
    }
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // it ended
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  const Ended ended = pid > 0 ? Wait(pid) : Ended{};
  if (ended.status != 0) {
    std::fprintf(stderr, "%s ended with status %d: %s\n", args[0].c_str(), ended.status, text.c_str());
    return std::nullopt;
  }
  return text;
}

// The figure after `key` on the line that starts with `prefix` (the first such line), or -1.
inline double FigureAfter(const std::string& text, const std::string& prefix, const std::string& key) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.rfind(prefix, 0) != 0) continue;
    const std::size_t k = line.find(key, prefix.size());
    if (k == std::string::npos) return -1;
    return std::atof(line.c_str() + k + key.size());
  }
  return -1;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
