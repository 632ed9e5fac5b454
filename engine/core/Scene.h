#pragma once
// Scenes: a numbered scene list (build index and name), scenes loadable by name only, single
// and additive loads, background loads with a progress value and held activation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A handle to a loaded (or once loaded) scene; an invalid handle has handle 0.
struct Scene {
  int handle = 0;

  bool IsValid() const;
  bool isLoaded() const;
  const std::string& name() const;
  int buildIndex() const;  // -1 for scenes outside the numbered list
  std::vector<GameObject*> GetRootGameObjects() const;
  friend bool operator==(const Scene&, const Scene&) = default;
};

// A background scene load. Progress climbs to 0.9 while loading; with activation held back it
// stays there until allowSceneActivation is set, then the scene is built and it reaches 1.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
};

using SceneBuilder = std::function<void(Scene scene)>;

class SceneManager {
 public:
  // The numbered list: each call takes the next build index (0, 1, 2, ...).
  static int Register(const std::string& name, SceneBuilder builder);
  // A scene loadable by name only, outside the numbered list (build index -1).
  static void RegisterUnlisted(const std::string& name, SceneBuilder builder);
  static int sceneCountInBuildSettings();
  static std::string NameOfBuildIndex(int buildIndex);  // empty when out of range
  static int BuildIndexOf(const std::string& name);     // -1 when unlisted or unknown
  static bool Exists(const std::string& name);

  // Loads take effect at the end of the current frame. Unknown scenes log an error and load nothing.
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads an additive scene at the end of the frame (the last loaded scene stays).
  static void UnloadScene(Scene scene);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int sceneCount();  // loaded scenes, not counting the one that keeps objects across loads
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);

  // Called after a scene has been built and its objects created.
  static int AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
