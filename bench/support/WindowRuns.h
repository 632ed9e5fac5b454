#pragma once
// What the window benchmarks share: the display they need, the game executable beside them,
// a scratch data folder per run, child processes and medians.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
