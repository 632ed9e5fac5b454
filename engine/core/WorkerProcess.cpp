#include "engine/core/WorkerProcess.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#else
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
#endif

namespace engine {

WorkerProcess::~WorkerProcess() { Stop(); }

#ifdef __EMSCRIPTEN__

// The page keeps each worker's lines, its end and its exit status in Module.pbWorkers, by number.
// The worker is told its arguments and handed the files it reads; it posts {line} for each line
// it prints and {exit, files} at its end (web/solver_worker.js). A worker that cannot load ends
// with status -1 and a line that says so. The functions' bodies are JavaScript, not formatted.
// clang-format off
EM_JS(int, pb_worker_start, (const char* program, const char* request), {
  const workers = Module.pbWorkers || (Module.pbWorkers = {next : 1});
  const id = workers.next++;
  const name = UTF8ToString(program);
  const r = JSON.parse(UTF8ToString(request));
  const w = workers[id] = {lines : [], ended : false, status : -1, worker : null};
  const end = (status, why) => {
    if (w.ended) return;
    if (why) w.lines.push(why);
    w.ended = true;
    w.status = status;
    if (w.worker) w.worker.terminate();
  };
  try {
    const files = {};
    for (const path of r["in"]) files[path] = FS.readFile(path);
    w.worker = new Worker(Module.locateFile ? Module.locateFile(name, "") : name);
    w.worker.onmessage = (event) => {
      const m = event.data;
      if (typeof m.line == "string") w.lines.push(m.line);
      if (typeof m.exit != "number") return;
      try {
        for (const path of Object.keys(m.files || {})) FS.writeFile(path, m.files[path]);
      } catch (e) {
        return end(-1, "the worker's files cannot be kept: " + e);
      }
      end(m.exit, "");
    };
    w.worker.onerror = (event) => {
      event.preventDefault();
      end(-1, "the worker " + name + " did not run: " + (event.message || "it could not be loaded"));
    };
    w.worker.postMessage({args : r["args"], files : files, out : r["out"]});
  } catch (e) {
    end(-1, "the worker " + name + " cannot start: " + e);
  }
  return id;
});
// The size of its first line not yet read (with its terminating zero); 0: none.
EM_JS(int, pb_worker_line_size, (int id), {
  const w = Module.pbWorkers[id];
  return w && w.lines.length ? lengthBytesUTF8(w.lines[0]) + 1 : 0;
});
EM_JS(void, pb_worker_take_line, (int id, char* into, int size), {
  stringToUTF8(Module.pbWorkers[id].lines.shift(), into, size);
});
// Its exit status once ended; -2 while it runs.
EM_JS(int, pb_worker_status, (int id), {
  const w = Module.pbWorkers[id];
  return !w ? -1 : w.ended ? w.status : -2;
});
EM_JS(void, pb_worker_forget, (int id), {
  const w = Module.pbWorkers[id];
  if (w && w.worker) w.worker.terminate();
  delete Module.pbWorkers[id];
});
// clang-format on

bool WorkerProcess::Start(const std::string& program, const std::vector<std::string>& args, std::string&,
                          const WorkerFiles& files) {
  Stop();
  status_ = -1;
  lines_.clear();
  const nlohmann::json request{{"args", args}, {"in", files.in}, {"out", files.out}};
  pid_ = pb_worker_start(program.c_str(), request.dump().c_str());
  return true;
}

void WorkerProcess::Drain() {
  if (pid_ < 0) return;
  std::string line;
  for (int size; (size = pb_worker_line_size(pid_)) > 0;) {
    line.resize(static_cast<std::size_t>(size));
    pb_worker_take_line(pid_, line.data(), size);
    line.resize(static_cast<std::size_t>(size - 1));
    lines_.push_back(line);
  }
}

std::vector<std::string> WorkerProcess::ReadLines() {
  Drain();
  return std::exchange(lines_, {});
}

bool WorkerProcess::Running() {
  if (pid_ < 0) return false;
  Drain();
  const int status = pb_worker_status(pid_);
  if (status == -2) return true;
  status_ = status;
  pb_worker_forget(pid_);
  pid_ = -1;
  return false;
}

std::vector<std::string> WorkerProcess::Wait() { return ReadLines(); }

void WorkerProcess::Stop() {
  if (pid_ < 0) return;
  pb_worker_forget(pid_);
  pid_ = -1;
  status_ = -1;
}

#else

bool WorkerProcess::Start(const std::string& program, const std::vector<std::string>& args, std::string& error,
                          const WorkerFiles&) {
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
