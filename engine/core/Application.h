#pragma once
// Process-wide facts about the running application: where its data lives, whether it runs
// headless, the development-build flag, and the frame rate it targets.
#include <string>

namespace engine {

class Application {
 public:
  // Persistent data directory: --data-dir, else $PAWBRIDGE_DATA_DIR, else
  // $XDG_DATA_HOME/pawbridge, else ~/.local/share/pawbridge. Created on first use.
  static const std::string& persistentDataPath();
  // The same path, without making the directory (for telling whether it changed).
  static const std::string& persistentDataPathUnmade();
  static void SetPersistentDataPath(const std::string& path);
  // Files under persistentDataPath() were written: the browser build copies them to the page's
  // lasting storage (IndexedDB); elsewhere they are on disk already.
  static void PersistentDataChanged();
  // Temporary cache directory: <data dir>/cache, created on first use.
  static std::string temporaryCachePath();

  // Folder of the shipped data assets: $PAWBRIDGE_ASSETS_DIR, else the first folder that
  // exists of ../share/pawbridge beside the executable (an installed game), assets/ next to
  // it, and the source tree's assets/.
  static const std::string& assetsPath();
  // Empty when assetsPath() is a folder; otherwise a line naming every place looked in.
  static std::string assetsProblem();
  static void SetAssetsPath(const std::string& path);

  static bool isHeadless();
  static void SetHeadless(bool headless);

  // The development-build flag: on in builds made from the source tree (the default).
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool on);
  // A debug run (`--debug`): the developer's shortcut keys act. Off by default.
  static bool isDebugRun();
  static void SetDebugRun(bool on);

  // Frames per second the loop paces to; the headless clock advances 1/targetFrameRate.
  // A value of 0 or less means the default of 60.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Engine quality option: bone weights per vertex of skinned meshes (1, 2 or 4).
  static int skinWeights();
  static void SetSkinWeights(int weights);

  static const char* version();

  // Asks the loop to stop after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ClearQuit();
};

// Creates a directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
