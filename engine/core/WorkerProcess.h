#pragma once
// A program run apart, in a process of its own that shares nothing with this one, read without
// waiting: what it prints (stdout and stderr) comes back a line at a time, and whether it has
// ended. It runs ten nice steps below the game (like BackgroundWork), so the frames go first;
// it is stopped when its owner goes and ends with the process that started it. The browser has
// no processes: Start says so.
#include <string>
#include <vector>

namespace engine {

class WorkerProcess {
 public:
  WorkerProcess() = default;
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Starts `program` with `args` (no shell). False with a one-line reason when it cannot start.
  bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error);
  // The whole lines printed since the last call, without their line ends; once it has ended,
  // the last one too.
  std::vector<std::string> ReadLines();
  // Still running (not yet ended and reaped). Never waits.
  bool Running();
  // Waits for it to end and reads what it printed last.
  std::vector<std::string> Wait();
  // Its exit status once ended; -1 when it was ended by a signal or never started.
  int exitStatus() const { return status_; }
  // Ends it at once (SIGKILL) and waits for it.
  void Stop();

 private:
  void Drain();
  int pid_ = -1;
  int out_ = -1;  // the read end of its stdout and stderr
  int status_ = -1;
  std::string pending_;  // what it printed after its last whole line
  std::vector<std::string> lines_;
};

}  // namespace engine
