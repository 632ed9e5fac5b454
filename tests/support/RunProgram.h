#pragma once
// Runs the pawbridge executable (or any program) as a child process and collects its output.
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {});
// The built pawbridge executable.
std::string PawbridgeExe();
std::string ReadFileBytes(const std::string& path);
// The live processes (not yet ended) whose parent is `parent`, or of the process group `group`.
std::vector<int> ChildProcesses(int parent);
std::vector<int> GroupProcesses(int group);

}  // namespace testing_support
