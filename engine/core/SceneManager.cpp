/*
 * Keeps the scene registry and runs the load queue. Registering fills the lists of named builders;
 * loading and unloading only append to one queue, which ProcessLoads later works through from the
 * front, handing each load to Activate to build the scene and call the listeners. All state sits
 * in the engine's Impl, and a Scene is just a handle looked up there on use, so a handle to an
 * unloaded scene gives empty answers instead of dangling. The kKeptAcrossLoads record is passed
 * over by scene counts, name lookups and unloading.
 */
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// name() returns a reference, so the answer for an unknown scene must be a string that outlives
// the call.
const std::string kNoName;
}

// ---- Scene handle --------------------------------------------------------------------------

bool Scene::IsValid() const { return handle != 0 && EngineState().FindScene(handle) != nullptr; }
// False while the builder runs: Activate sets the flag after the build and before the listeners
// are called.
bool Scene::isLoaded() const {
  const SceneRecord* r = EngineState().FindScene(handle);
  return r && r->loaded;
}
const std::string& Scene::name() const {
  const SceneRecord* r = EngineState().FindScene(handle);
  return r ? r->name : kNoName;
}
int Scene::buildIndex() const {
  const SceneRecord* r = EngineState().FindScene(handle);
  return r ? r->buildIndex : -1;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : EngineState().objects)
    if (go->IsAlive() && !go->transform().parent() && go->sceneHandle() == handle) out.push_back(go.get());
  return out;
}

// ---- Registry ------------------------------------------------------------------------------

SceneRecord* Engine::Impl::FindScene(int handle) {
  // The pointer goes into scenes, so it must not be kept across a load or unload, which adds or
  // erases records.
  for (auto& s : scenes)
    if (s.handle == handle) return &s;
  return nullptr;
}

// Numbered scenes win over unlisted ones of the same name, and among equals the first registered
// wins. Loading by index also ends up here by name, so names in the numbered list must differ for
// each index to reach its own builder.
const SceneEntry* Engine::Impl::FindEntry(const std::string& name) const {
  for (auto& e : sceneList)
    if (e.name == name) return &e;
  for (auto& e : unlistedScenes)
    if (e.name == name) return &e;
  return nullptr;
}

int SceneManager::Register(const std::string& name, SceneBuilder builder) {
  auto& list = EngineState().sceneList;
  const int index = static_cast<int>(list.size());
  list.push_back({name, std::move(builder), index});
  return index;
}

void SceneManager::RegisterUnlisted(const std::string& name, SceneBuilder builder) {
  EngineState().unlistedScenes.push_back({name, std::move(builder), -1});
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(EngineState().sceneList.size()); }

std::string SceneManager::NameOfBuildIndex(int i) {
  const auto& list = EngineState().sceneList;
  return (i >= 0 && i < static_cast<int>(list.size())) ? list[static_cast<std::size_t>(i)].name : std::string();
}

int SceneManager::BuildIndexOf(const std::string& name) {
  for (auto& e : EngineState().sceneList)
    if (e.name == name) return e.buildIndex;
  return -1;
}

bool SceneManager::Exists(const std::string& name) { return EngineState().FindEntry(name) != nullptr; }

// ---- Loading -------------------------------------------------------------------------------

namespace {

// An empty name stands for an index out of range, so a scene registered with an empty name cannot
// be loaded by index.
bool Resolve(int buildIndex, std::string& name) {
  name = SceneManager::NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index: " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  return true;
}

bool Check(const std::string& name) {
  if (SceneManager::Exists(name)) return true;
  Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
  return false;
}

}  // namespace

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string name;
  if (Resolve(buildIndex, name)) LoadScene(name, mode);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!Check(name)) return;
  EngineState().loads.push_back({name, mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name;
  if (!Resolve(buildIndex, name)) return nullptr;
  return LoadSceneAsync(name, mode);
}

// The operation is shared between the caller and the queue entry, so the load goes on even if the
// caller drops its pointer.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!Check(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  EngineState().loads.push_back({name, mode, op});
  return op;
}

// The handle is judged only when the queue reaches it. With just scene A loaded, queueing B as
// additive and then unloading A works, since two scenes exist by then; the other way round, the
// unload is dropped.
void SceneManager::UnloadScene(Scene scene) {
  PendingLoad load;
  load.unload = true;
  load.unloadHandle = scene.handle;
  EngineState().loads.push_back(load);
}

Scene SceneManager::GetActiveScene() { return Scene{EngineState().activeScene}; }

bool SceneManager::SetActiveScene(Scene scene) {
  Engine::Impl& m = EngineState();
  const SceneRecord* r = m.FindScene(scene.handle);
  if (!r || scene.handle == Engine::Impl::kKeptAcrossLoads) return false;
  m.activeScene = scene.handle;
  return true;
}

int SceneManager::sceneCount() {
  int n = 0;
  for (auto& s : EngineState().scenes) n += s.handle != Engine::Impl::kKeptAcrossLoads;
  return n;
}

// Skips the kept record while counting: with the records kept, A, B, index 1 gives B. An index out
// of range gives the invalid handle 0.
Scene SceneManager::GetSceneAt(int index) {
  int n = 0;
  for (auto& s : EngineState().scenes) {
    if (s.handle == Engine::Impl::kKeptAcrossLoads) continue;
    if (n++ == index) return Scene{s.handle};
  }
  return Scene{};
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : EngineState().scenes)
    if (s.name == name && s.handle != Engine::Impl::kKeptAcrossLoads) return Scene{s.handle};
  return Scene{};
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener) {
  Engine::Impl& m = EngineState();
  const int id = m.nextListener++;
  m.sceneLoadedListeners.emplace(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { EngineState().sceneLoadedListeners.erase(id); }

void Engine::Impl::UnloadSceneObjects(int handle) {
  for (auto& go : objects)
    if (go->IsAlive() && !go->transform().parent() && go->sceneHandle() == handle) MarkDestroyed(go.get());
  FreeDestroyed();
}

void Engine::Impl::Activate(const PendingLoad& load) {
  const SceneEntry* entry = FindEntry(load.name);
  if (!entry) return;
  const SceneBuilder builder = entry->builder;  // the registry may change while building
  const int buildIndex = entry->buildIndex;
  if (load.mode == LoadSceneMode::Single) {
    std::vector<int> old;
    for (auto& s : scenes)
      if (s.handle != kKeptAcrossLoads) old.push_back(s.handle);
    for (int h : old) UnloadSceneObjects(h);
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [](auto& s) { return s.handle != kKeptAcrossLoads; }),
                 scenes.end());
  }
  const int handle = nextSceneHandle++;
  scenes.push_back({handle, load.name, buildIndex, false});
  if (load.mode == LoadSceneMode::Single) activeScene = handle;
  const int previousBuilding = buildingScene;
  buildingScene = handle;
  {
    ConstructionScope scope;
    Engine::Guarded(nullptr, [&] {
      if (builder) builder(Scene{handle});
    });
  }
  buildingScene = previousBuilding;
  if (SceneRecord* r = FindScene(handle)) r->loaded = true;
  // Walks a copy, so a listener may add or remove listeners without upsetting this loop; such
  // changes count from the next load on.
  auto listeners = sceneLoadedListeners;
  for (auto& listener : listeners) Engine::Guarded(nullptr, [&] { listener.second(Scene{handle}, load.mode); });
}

void Engine::Impl::ProcessLoads() {
  while (!loads.empty()) {
    PendingLoad& front = loads.front();
    if (front.unload) {
      const int h = front.unloadHandle;
      loads.erase(loads.begin());
      if (h == kKeptAcrossLoads || SceneManager::sceneCount() <= 1) continue;
      UnloadSceneObjects(h);
      scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [h](auto& s) { return s.handle == h; }), scenes.end());
      if (activeScene == h && !scenes.empty()) activeScene = scenes.back().handle;
      continue;
    }
    if (front.op) {
      // A background load climbs to 0.9 over two frames, then waits for its activation.
      if (front.op->progress_ < 0.9f) {
        front.op->progress_ = std::min(0.9f, front.op->progress_ + 0.45f);
        // Returning also holds back everything queued behind this load, which keeps the order.
        // Progress goes from 0 to 0.45 to 0.9 in two calls, and the third call can activate.
        return;
      }
      if (!front.op->allowSceneActivation) return;
    }
    // Copied and taken off the queue before building, because a builder or listener may queue more
    // loads and so invalidate the reference. The while loop picks those up in this same call,
    // unless a background load ends it.
    PendingLoad load = front;
    loads.erase(loads.begin());
    Activate(load);
    if (load.op) {
      load.op->progress_ = 1.f;
      load.op->done_ = true;
    }
  }
}

}  // namespace engine
