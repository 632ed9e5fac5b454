#pragma once
// A scene object: name, tag, layer, activation, a transform, and its components.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
 public:
  // Made through CreateGameObject (or a template); the object belongs to the scene being
  // built, else to the active scene, or to its parent's scene.
  GameObject(std::string name, int sceneHandle);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string DisplayText() const override { return name_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31
  // How many times an object's layer changed so far (the physics layer re-filters only then).
  static std::uint64_t LayerChangeCount() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Itself and every parent active, right now: while an activation or parent change is under
  // way the flags may lag (a parent being deactivated already counts as inactive while its
  // children still say active), and then the parents are asked.
  bool activeNow() const;
  void SetActive(bool active);

  Scene scene() const;
  int sceneHandle() const { return sceneHandle_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    Attach(std::move(owned));
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = CachedCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, itself first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (child->IsAlive())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children())
      if (child->IsAlive()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // Itself first, then its parents upwards.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const GameObject& go = t->gameObject();
      if (!includeInactive && !go.activeInHierarchy_) continue;
      if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Transform* t = &transform_; t; t = t->parent())
      if (includeInactive || t->gameObject().activeInHierarchy_) t->gameObject().GetComponents(out);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine internals.
  // Held while activation flags are brought up to date after a change.
  class ActivityChange {
   public:
    ActivityChange() { ++activityChanges_; }
    ~ActivityChange() { --activityChanges_; }
    ActivityChange(const ActivityChange&) = delete;
    ActivityChange& operator=(const ActivityChange&) = delete;
  };
  void OnParentChanged();
  int RootSiblingIndex() const;
  void SetSceneHandle(int handle);

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  inline static std::uint64_t layerChanges_ = 0;
  inline static int activityChanges_ = 0;  // ActivityChange guards alive
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int sceneHandle_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Creates an empty object, at the scene root or under a parent.
GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
GameObject* CreateGameObject(std::string name, Transform* parent);

// Destroys an object (with its children and components) or a single component: it reads as
// none at once; its OnDisable/OnDestroy hooks run and its memory is freed at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(const Ref<GameObject>& object);
// Keeps a root object (or the root of the given object) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Finds live, active objects in every loaded scene.
GameObject* FindGameObject(const std::string& name);
GameObject* FindGameObjectWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
std::vector<GameObject*> AllGameObjects();  // live objects, creation order

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* go : AllGameObjects())
    if (includeInactive || go->activeInHierarchy())
      for (const auto& c : go->components())
        if (c->IsAlive() && (includeInactive || c->enabled()))
          if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

// Component template lookups, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
  return gameObject_->GetComponentInParent<T>(inc);
}

}  // namespace engine
