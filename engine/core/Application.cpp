#include "engine/core/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

struct AppState {
  std::string dataPath;
  std::string assetsPath;
  bool headless = false;
  bool devBuild = true;
  bool debugRun = false;
  int targetFrameRate = -1;
  int skinWeights = 4;
  bool quit = false;
};

AppState& AppData() {
  static AppState s;
  return s;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string DefaultDataPath() {
  if (auto v = Env("PAWBRIDGE_DATA_DIR"); !v.empty()) return v;
  if (auto v = Env("XDG_DATA_HOME"); !v.empty()) return v + "/pawbridge";
  if (auto v = Env("HOME"); !v.empty()) return v + "/.local/share/pawbridge";
  return "./pawbridge-data";
}

std::string ExecutableDir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.parent_path().string();
}

std::string DefaultAssetsPath() {
  if (auto v = Env("PAWBRIDGE_ASSETS_DIR"); !v.empty()) return v;
  std::error_code ec;
  if (auto dir = ExecutableDir(); !dir.empty() && std::filesystem::is_directory(dir + "/assets", ec))
    return dir + "/assets";
  return PB_SOURCE_ASSETS_DIR;
}

}  // namespace

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

const std::string& Application::persistentDataPath() {
  AppState& s = AppData();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  EnsureDirectory(s.dataPath);
  return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) { AppData().dataPath = path; }

void Application::PersistentDataChanged() {
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.syncData) Module.syncData(); });
#endif
}

std::string Application::temporaryCachePath() {
  std::string p = persistentDataPath() + "/cache";
  EnsureDirectory(p);
  return p;
}

const std::string& Application::assetsPath() {
  AppState& s = AppData();
  if (s.assetsPath.empty()) s.assetsPath = DefaultAssetsPath();
  return s.assetsPath;
}

void Application::SetAssetsPath(const std::string& path) { AppData().assetsPath = path; }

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
