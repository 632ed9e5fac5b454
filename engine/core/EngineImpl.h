#pragma once
// The engine's private state, shared by the files that implement the core.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace engine {

struct SceneRecord {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool loaded = false;
};

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
  int buildIndex = -1;
};

struct PendingLoad {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> op;  // null for a plain load
  bool unload = false;
  int unloadHandle = 0;
};

struct RoutineEntry {
  std::uint64_t id = 0;
  Routine::Handle top;
  Component* host = nullptr;
  std::shared_ptr<LifeToken> hostLife;
  bool stopped = false;
};

enum class RoutinePhase { Fixed, Update, EndOfFrame };

struct Engine::Impl {
  // Objects in creation order; freed at the end of the frame they were destroyed in.
  std::vector<std::unique_ptr<GameObject>> objects;
  // Components in execution order (then creation order); newcomers join between phases.
  std::vector<Component*> components;
  // The started ones, less those whose hook is known to be the empty one: one list per frame
  // hook (Component::k...Hook = 1 << index), so a frame visits only components with work to do.
  std::array<std::vector<Component*>, 3> hookLists;
  std::vector<Component*> newcomers;
  std::vector<Component*> startQueue;
  std::vector<Component*> pendingAwake;
  int constructionDepth = 0;
  std::uint64_t nextSequence = 1;
  bool anyDestroyed = false;

  // Scenes.
  std::vector<SceneEntry> sceneList;  // numbered, by build index
  std::vector<SceneEntry> unlistedScenes;
  std::vector<SceneRecord> scenes;  // loaded scenes, load order
  int activeScene = 0;
  int buildingScene = 0;  // the scene new objects join while it is built
  int nextSceneHandle = 2;
  static constexpr int kKeptAcrossLoads = 1;  // handle of the scene that keeps objects across loads
  std::vector<PendingLoad> loads;
  std::map<int, std::function<void(Scene, LoadSceneMode)>> sceneLoadedListeners;
  int nextListener = 1;

  // Templates.
  std::map<std::string, TemplateBuilder> templates;

  // Routines.
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::uint64_t nextRoutineId = 1;

  // Component lifecycle.
  void Register(Component* c);
  void Activate(Component* c);  // Awake (once) and OnEnable when enabled
  void CallEnable(Component* c);
  void CallDisable(Component* c);
  void FlushPendingAwake();
  void MergeNewcomers();
  static void InsertInOrder(std::vector<Component*>& list, Component* c);  // execution order
  void ListForHooks(Component* c);                                         // once merged and started
  void RunStarts();
  // Every started, active and enabled component whose `hook` (Component::k...Hook, or 0 for
  // none) is not known to be the empty one.
  template <class F>
  void ForEachLive(std::uint8_t hook, F&& f);

  // Destruction.
  void MarkDestroyed(GameObject* go);
  void FreeDestroyed();

  // Routines.
  void StepRoutines(RoutinePhase phase);
  void SweepRoutines();
  void StopRoutinesOfHost(const Component* host);
  void StopRoutinesUnder(GameObject* root);
  bool Ready(const Routine::promise_type& p, RoutinePhase phase) const;

  // Scenes.
  SceneRecord* FindScene(int handle);
  const SceneEntry* FindEntry(const std::string& name) const;
  void ProcessLoads();
  void Activate(const PendingLoad& load);
  void UnloadSceneObjects(int handle);
};

Engine::Impl& EngineState();

}  // namespace engine
