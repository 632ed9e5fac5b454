#pragma once
// A program run apart, in a process of its own that shares nothing with this one, read without
// waiting: what it prints (stdout and stderr) comes back a line at a time, and whether it has
// ended. It runs ten nice steps below the game (like BackgroundWork), so the frames go first;
// it is stopped when its owner goes and ends with the process that started it. The browser has
// no processes: there it is a Web Worker that runs the program's script (the URL the page's
// locateFile gives for it) in a WebAssembly instance of its own (web/solver_worker.js).
#include <string>
#include <vector>

namespace engine {

// The files a program reads and writes. A process shares this one's file system; a Web Worker
// has one of its own, so the files it reads are copied in as it starts and those it writes
// copied back (at the same paths) when it ends.
struct WorkerFiles {
  std::vector<std::string> in;
  std::vector<std::string> out;
};

class WorkerProcess {
 public:
  WorkerProcess() = default;
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Starts `program` with `args` (no shell). False with a one-line reason when it cannot start;
  // in the browser a worker that cannot load ends at once, its last line saying why.
  bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error,
             const WorkerFiles& files = {});
  // The whole lines printed since the last call, without their line ends; once it has ended,
  // the last one too.
  std::vector<std::string> ReadLines();
  // Still running (not yet ended and reaped). Never waits.
  bool Running();
  // Waits for it to end and reads what it printed last. The browser's page cannot wait: there
  // it is ReadLines.
  std::vector<std::string> Wait();
  // Its exit status once ended; -1 when it was ended by a signal or never started.
  int exitStatus() const { return status_; }
  // Ends it at once (SIGKILL) and waits for it.
  void Stop();

 private:
  void Drain();
  int pid_ = -1;  // in the browser, the page's number for its worker
  int out_ = -1;  // the read end of its stdout and stderr
  int status_ = -1;
  std::string pending_;  // what it printed after its last whole line
  std::vector<std::string> lines_;
};

}  // namespace engine
