/*
 * Creates scene objects into the engine's list, attaches components to them, and carries
 * activation and scene membership down the transform tree. SetActive and a parent change both end
 * in RefreshActiveInHierarchy, which updates the cached flag and has the engine activate or
 * disable the components. Destroy only marks its target; the engine's frame frees it later, so the
 * finders here skip dead entries as they scan the list in creation order.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name, int sceneHandle)
    : name_(std::move(name)), sceneHandle_(sceneHandle), transform_(*this, lifeToken()) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  if (layer != layer_) ++layerChanges_;
  layer_ = layer;
}

Scene GameObject::scene() const { return Scene{sceneHandle_}; }

void GameObject::SetSceneHandle(int handle) {
  sceneHandle_ = handle;
  for (Transform* c : transform_.children()) c->gameObject().SetSceneHandle(handle);
}

// Counts the live parentless objects of the same scene that stand earlier in the creation list.
// With roots A, B and C where B is destroyed, C gets 1.
int GameObject::RootSiblingIndex() const {
  int i = 0;
  for (auto& go : EngineState().objects) {
    if (go.get() == this) return i;
    if (go->IsAlive() && !go->transform().parent() && go->sceneHandle_ == sceneHandle_) ++i;
  }
  return i;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and storage are set before the engine is told, because a hook run from Activate may
  // already look up its object or sibling components.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  ++Component::attachedCount_;
  Engine::Impl& m = EngineState();
  m.Register(c);
  m.Activate(c);
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_ || !IsAlive()) return;
  // Raised before the flag flips, so that activeNow(), asked by a hook during the walk, climbs the
  // parents instead of relying on flags not yet refreshed.
  const ActivityChange change;
  activeSelf_ = active;
  const Transform* p = transform_.parent();
  RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

bool GameObject::activeNow() const {
  if (activityChanges_ == 0) return activeInHierarchy_;
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

void GameObject::OnParentChanged() {
  const ActivityChange change;
  const Transform* p = transform_.parent();
  // An object moved to the root has no parent to follow and keeps the scene it was in.
  if (p) SetSceneHandle(p->gameObject().sceneHandle_);
  RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    Engine::Impl& m = EngineState();
    if (now) {
      // Indexed, with the size read again each turn: a hook that adds a component here can
      // reallocate components_, which would invalidate iterators.
      for (std::size_t i = 0; i < components_.size(); ++i) m.Activate(components_[i].get());
    } else {
      for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        m.StopRoutinesOfHost(c);
        m.CallDisable(c);
      }
    }
  }
  // Children combine this result with their own activeSelf_. A child switched off by itself
  // computes false again when its parent comes on, so its components are left alone.
  for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy(activeInHierarchy_);
}

GameObject* CreateGameObject(std::string name, GameObject* parent) {
  Engine::Impl& m = EngineState();
  // A buildingScene of 0 means no scene is under construction. With 3 being built and 2 active, a
  // parentless object joins 3.
  const int scene = parent ? parent->sceneHandle() : (m.buildingScene ? m.buildingScene : m.activeScene);
  m.objects.push_back(std::make_unique<GameObject>(std::move(name), scene));
  // The raw pointer outlives growth of the list, since reallocation moves the owning pointers and
  // not the objects.
  GameObject* go = m.objects.back().get();
  if (parent) go->transform().SetParent(&parent->transform(), false);
  return go;
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
  return CreateGameObject(std::move(name), parent ? &parent->gameObject() : nullptr);
}

void Destroy(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  EngineState().MarkDestroyed(object);
}

void Destroy(const Ref<GameObject>& object) { Destroy(object.get()); }

void Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  MarkObjectDestroyed(*component);
  EngineState().anyDestroyed = true;
}

// Goes through the root because SetSceneHandle works downwards: passing a child keeps its whole
// tree, siblings included.
void DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  GameObject& root = object->transform().root().gameObject();
  root.SetSceneHandle(Engine::Impl::kKeptAcrossLoads);
}

std::vector<GameObject*> AllGameObjects() {
  std::vector<GameObject*> out;
  for (auto& go : EngineState().objects)
    if (go->IsAlive()) out.push_back(go.get());
  return out;
}

// Among objects sharing a name, the one created first wins.
GameObject* FindGameObject(const std::string& name) {
  for (auto& go : EngineState().objects)
    if (go->IsAlive() && go->activeInHierarchy() && go->name() == name) return go.get();
  return nullptr;
}

GameObject* FindGameObjectWithTag(const std::string& tag) {
  for (auto& go : EngineState().objects)
    if (go->IsAlive() && go->activeInHierarchy() && go->tag() == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& go : EngineState().objects)
    if (go->IsAlive() && go->activeInHierarchy() && go->tag() == tag) out.push_back(go.get());
  return out;
}

}  // namespace engine
