/*
 * Runs a program to its end and returns its exit status and captured output, and finds live
 * processes by scanning /proc. RunProgram forks, points the child's stdout and stderr at temporary
 * files, waits for it, then reads both files back through Slurp. The two process queries share one
 * scan and differ only in the stat field they compare.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {
namespace {

std::string Slurp(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

std::string PawbridgeExe() { return PB_PAWBRIDGE_EXE; }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv) {
  // Output goes to temporary files, so a chatty child never blocks on a full pipe.
  char outName[] = "/tmp/pb-out-XXXXXX";
  char errName[] = "/tmp/pb-err-XXXXXX";
  const int outFd = mkstemp(outName), errFd = mkstemp(errName);
  ProgramResult result;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, 1);
    dup2(errFd, 2);
    // Set after the fork, so the parent's environment stays unchanged; putenv keeps the pointer
    // itself, and the strings live until execv.
    for (const auto& kv : extraEnv) putenv(const_cast<char*>(kv.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio flushing inherited from
    // the parent.
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  // The child's duplicated descriptors share their file offset with these, so its writes leave the
  // offset at the end, and Slurp would find nothing without the rewind.
  lseek(outFd, 0, SEEK_SET);
  lseek(errFd, 0, SEEK_SET);
  result.out = Slurp(outFd);
  result.err = Slurp(errFd);
  close(outFd);
  close(errFd);
  unlink(outName);
  unlink(errName);
  return result;
}

namespace {

// The live processes (not yet ended) whose parent (`byParent`) or process group is `id`.
std::vector<int> LiveProcesses(int id, bool byParent) {
  std::vector<int> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "stat");
    std::string line;
    // A process can end between the directory listing and this read, so an unreadable entry is
    // skipped.
    if (!std::getline(in, line)) continue;
    // pid (name) state ppid pgrp: the name may hold spaces, so read from its closing bracket.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    // For "12 (a b) S 1 12" this skips the bracket and the space, leaving "S 1 12".
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    int ppid = 0, pgrp = 0;
    rest >> state >> ppid >> pgrp;
    if ((byParent ? ppid : pgrp) == id && state != 'Z' && state != 'X') out.push_back(std::stoi(name));
  }
  return out;
}

}  // namespace

std::vector<int> ChildProcesses(int parent) { return LiveProcesses(parent, true); }
std::vector<int> GroupProcesses(int group) { return LiveProcesses(group, false); }

}  // namespace testing_support
