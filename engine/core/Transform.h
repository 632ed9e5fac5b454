#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// Rotations follow the usual game-engine conventions: Euler angles in degrees applied in the
// order z, x, y; a positive z angle turns +x towards +y (counter-clockwise on screen).
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

enum class Space { World, Self };

// A system that mirrors transforms (physics bodies and shapes) keeps one of these on each
// transform it mirrors instead of polling them: `changed` turns on whenever the transform or one
// of its ancestors changes, and stays on until the system has caught up and clears it.
struct TransformWatch {
  TransformWatch() = default;
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;
  ~TransformWatch();

  bool changed = false;
  // When set, the watch adds itself here each time it turns on (and leaves it when it stops
  // watching), so the system visits only what changed; `owner` is the system's own.
  std::vector<TransformWatch*>* changes = nullptr;
  void* owner = nullptr;
  Transform* watched = nullptr;
  TransformWatch* next = nullptr;  // the other watches on the same transform
};

class Transform : public Object {
 public:
  Transform(GameObject& owner, std::shared_ptr<LifeToken> life);
  ~Transform() override;

  GameObject& gameObject() const { return owner_; }
  std::string DisplayText() const override;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name or by a path of names ("Neck/Head").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  int Depth() const;  // 0 for a root

  // Local values.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  // World values.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 forward() const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale

  void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
  // Turns +z towards the target with +y towards worldUp.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // A stamp that grows whenever this transform or one of its ancestors changes: the cached
  // matrices and rotation compare it with the stamp they were worked out at.
  std::uint64_t ChangeStamp() const;
  // The part of it that grows only when this transform's own values or parent change.
  std::uint64_t OwnChangeStamp() const { return stamp_; }
  // How many times a transform changed parents so far (depths in the hierarchy change only then).
  static std::uint64_t HierarchyChangeCount() { return hierarchyChanges_; }

  // Change watches (see TransformWatch). A watch sits on one transform at a time.
  void Watch(TransformWatch& w);
  static void Unwatch(TransformWatch& w);
  // Turns on the watches on this transform and below, as a change to it would.
  void NotifyWatches();
  // How many times a watch turned on so far: unchanged means no watch turned on meanwhile.
  static std::uint64_t WatchNotifications() { return watchNotifications_; }
  // While one lives, changes leave the watches alone: the watching system is writing the
  // transforms itself and turns on what it must.
  class QuietWatches {
   public:
    QuietWatches() : before_(watchesQuiet_) { watchesQuiet_ = true; }
    ~QuietWatches() { watchesQuiet_ = before_; }
    QuietWatches(const QuietWatches&) = delete;
    QuietWatches& operator=(const QuietWatches&) = delete;

   private:
    bool before_;
  };

  // Engine internal: unlinks a destroyed object from its parent before it is freed.
  void DetachFromParent();

 private:
  friend class GameObject;
  void Touch();
  // Adds to the count of watches below on this transform and its ancestors.
  void CountWatchesBelow(std::int64_t delta);

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  std::uint64_t stamp_ = 0;
  inline static std::uint64_t hierarchyChanges_ = 0;
  TransformWatch* watches_ = nullptr;
  std::uint32_t watchesBelow_ = 0;  // on this transform and its descendants
  inline static bool watchesQuiet_ = false;
  inline static std::uint64_t watchNotifications_ = 0;
  // localToWorldMatrix as of ChangeStamp() == worldStamp_ (0: never worked out).
  mutable glm::mat4 world_{1.f};
  mutable std::uint64_t worldStamp_ = 0;
  // Its local part as of stamp_ == localStamp_; its inverse as of worldStamp_ == inverseStamp_.
  mutable glm::mat4 local_{1.f};
  mutable std::uint64_t localStamp_ = 0;
  mutable glm::mat4 inverse_{1.f};
  mutable std::uint64_t inverseStamp_ = 0;
  mutable glm::quat rotation_{1.f, 0.f, 0.f, 0.f};  // rotation() as of ChangeStamp() == rotationStamp_
  mutable std::uint64_t rotationStamp_ = 0;
};

// Euler angles (degrees, z-x-y order) <-> quaternion; angles come back in [0, 360).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
