#include "engine/core/WorkerProcess.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#endif

namespace engine {

WorkerProcess::~WorkerProcess() { Stop(); }

#ifdef __EMSCRIPTEN__

bool WorkerProcess::Start(const std::string&, const std::vector<std::string>&, std::string& error) {
  error = "the browser runs no worker processes";
  return false;
}
std::vector<std::string> WorkerProcess::ReadLines() { return {}; }
bool WorkerProcess::Running() { return false; }
std::vector<std::string> WorkerProcess::Wait() { return {}; }
void WorkerProcess::Stop() {}
void WorkerProcess::Drain() {}

#else

bool WorkerProcess::Start(const std::string& program, const std::vector<std::string>& args, std::string& error) {
  Stop();
  status_ = -1;
  pending_.clear();
  lines_.clear();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  // Everything the child needs is made before the fork: between fork and exec it may only make
  // system calls (the other threads' locks are copied held).
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int nice = getpriority(PRIO_PROCESS, 0);
  const pid_t parent = getpid();
  std::fflush(nullptr);  // buffered output would be written twice
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // a group of its own, so that Stop also ends what it starts
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the parent ended before the line above
    setpriority(PRIO_PROCESS, 0, nice + 10 > 19 ? 19 : nice + 10);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    // None of this process's files (the store, the display's socket) goes with it.
    syscall(SYS_close_range, 3u, ~0u, 0u);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  const int forkErrno = errno;
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    error = std::string("cannot start a process: ") + std::strerror(forkErrno);
    return false;
  }
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  out_ = fds[0];
  return true;
}

void WorkerProcess::Drain() {
  if (out_ < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n > 0) {
      pending_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {  // every writer has gone
      close(out_);
      out_ = -1;
    }
    break;
  }
  for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
    lines_.push_back(pending_.substr(0, end));
    pending_.erase(0, end + 1);
  }
}

std::vector<std::string> WorkerProcess::ReadLines() {
  Drain();
  if (pid_ < 0 && out_ < 0 && !pending_.empty()) {
    lines_.push_back(pending_);
    pending_.clear();
  }
  return std::exchange(lines_, {});
}

bool WorkerProcess::Running() {
  if (pid_ < 0) return false;
  Drain();
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0) return true;
  if (done == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  pid_ = -1;
  // Its output may still be in the pipe (or held open by a process it started): read what is
  // there, without waiting for the rest.
  Drain();
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
  return false;
}

std::vector<std::string> WorkerProcess::Wait() {
  std::vector<std::string> lines;
  while (Running()) {
    for (std::string& l : ReadLines()) lines.push_back(std::move(l));
    pollfd wake{out_, POLLIN, 0};
    poll(&wake, out_ >= 0 ? 1 : 0, 20);  // a line, the pipe's end, or a moment to look again
  }
  for (std::string& l : ReadLines()) lines.push_back(std::move(l));
  return lines;
}

void WorkerProcess::Stop() {
  if (pid_ >= 0) {
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    status_ = -1;
  }
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
}

#endif

}  // namespace engine
