#include "engine/core/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

struct AppState {
  std::string dataPath;
  std::string assetsPath;
  std::vector<std::string> assetsLookedIn;  // where assetsPath() looked, when no folder was found
  bool headless = false;
  bool devBuild = true;
  bool debugRun = false;
  int targetFrameRate = -1;
  int skinWeights = 4;
  bool quit = false;
};

// Built on the first call, so it can be used from other static initialisers too. The path getters
// return references into it: they stay valid, but a setter changes the text behind them.
AppState& AppData() {
  static AppState s;
  return s;
}

// An unset variable and one set to nothing both give "", so callers treat them alike.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// $PAWBRIDGE_DATA_DIR is taken as it is; the shared locations get a subfolder. With only
// HOME=/home/u set, the result is /home/u/.local/share/pawbridge.
std::string DefaultDataPath() {
  if (auto v = Env("PAWBRIDGE_DATA_DIR"); !v.empty()) return v;
  if (auto v = Env("XDG_DATA_HOME"); !v.empty()) return v + "/pawbridge";
  if (auto v = Env("HOME"); !v.empty()) return v + "/.local/share/pawbridge";
  return "./pawbridge-data";
}

#ifndef __EMSCRIPTEN__
// Empty when the link cannot be read; AssetsCandidates() then leaves out both folders relative to
// the executable.
std::string ExecutableDir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.parent_path().string();
}
#endif

// The folders the shipped assets may be in, in the order they are looked for. A folder named
// by $PAWBRIDGE_ASSETS_DIR is the only one. The browser build has them preloaded at one path.
std::vector<std::string> AssetsCandidates() {
  // Returned without checking that it exists, so a mistyped folder is reported by assetsProblem()
  // instead of being passed over for another one.
  if (auto v = Env("PAWBRIDGE_ASSETS_DIR"); !v.empty()) return {v};
  std::vector<std::string> found;
#ifndef __EMSCRIPTEN__
  if (auto dir = ExecutableDir(); !dir.empty()) {
    // Installed: <prefix>/bin/pawbridge reads <prefix>/share/pawbridge, wherever the prefix is.
    found.push_back((std::filesystem::path(dir) / PB_INSTALLED_ASSETS_DIR).lexically_normal().string());
    found.push_back(dir + "/assets");
  }
#endif
  // Added unconditionally, so the list is never empty and assetsPath() may call front() on it.
  found.push_back(PB_SOURCE_ASSETS_DIR);
  return found;
}

// The error_code overload makes a missing or unreadable path false instead of an exception.
bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  // The error is overwritten by the next check, which decides alone: an existing folder counts as
  // success, a plain file at the path as failure.
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

const std::string& Application::persistentDataPath() {
  const std::string& path = persistentDataPathUnmade();
  // Runs on every call, so a folder deleted while the program runs is made again.
  EnsureDirectory(path);
  return path;
}

const std::string& Application::persistentDataPathUnmade() {
  AppState& s = AppData();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) { AppData().dataPath = path; }

void Application::PersistentDataChanged() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.syncData) Module.syncData();
  });
#endif
}

std::string Application::temporaryCachePath() {
  std::string p = persistentDataPath() + "/cache";
  EnsureDirectory(p);
  return p;
}

const std::string& Application::assetsPath() {
  AppState& s = AppData();
  if (!s.assetsPath.empty()) return s.assetsPath;
  const std::vector<std::string> candidates = AssetsCandidates();
  const auto found = std::find_if(candidates.begin(), candidates.end(), IsDirectory);
  if (found != candidates.end()) {
    s.assetsPath = *found;
  } else {
    // Some path is kept even on failure, so the search is not repeated; the list is saved for the
    // message of assetsProblem().
    s.assetsPath = candidates.front();
    s.assetsLookedIn = candidates;
  }
  return s.assetsPath;
}

std::string Application::assetsProblem() {
  const std::string& path = assetsPath();
  if (IsDirectory(path)) return "";
  const std::vector<std::string>& looked = AppData().assetsLookedIn;
  std::string where;
  for (std::size_t i = 0; i < looked.size(); ++i)
    where += (i == 0 ? "" : i + 1 == looked.size() ? " and " : ", ") + looked[i];
  if (looked.empty()) where = path;
  return "the game's assets were not found (looked in " + where +
         "); set PAWBRIDGE_ASSETS_DIR to the folder that holds them";
}

void Application::SetAssetsPath(const std::string& path) {
  AppData().assetsPath = path;
  // Without this the message could name folders of an earlier search instead of the path just set.
  AppData().assetsLookedIn.clear();
}

bool Application::isHeadless() { return AppData().headless; }
void Application::SetHeadless(bool headless) { AppData().headless = headless; }
bool Application::isDevelopmentBuild() { return AppData().devBuild; }
void Application::SetDevelopmentBuild(bool on) { AppData().devBuild = on; }
bool Application::isDebugRun() { return AppData().debugRun; }
void Application::SetDebugRun(bool on) { AppData().debugRun = on; }

int Application::targetFrameRate() {
  const int fps = AppData().targetFrameRate;
  return fps > 0 ? fps : 60;
}
void Application::SetTargetFrameRate(int fps) { AppData().targetFrameRate = fps; }

int Application::skinWeights() { return AppData().skinWeights; }
void Application::SetSkinWeights(int weights) { AppData().skinWeights = weights; }

const char* Application::version() { return PB_VERSION; }

void Application::Quit() { AppData().quit = true; }
bool Application::quitRequested() { return AppData().quit; }
void Application::ClearQuit() { AppData().quit = false; }

}  // namespace engine
