/*
 * Places objects in a tree of transforms and converts between local and world space. Only local
 * values are stored as truth; world matrices and rotations are worked out on demand and cached.
 * Each change goes through Touch, which takes a new number from one global counter, and a cache is
 * good while the largest number among the transform and its ancestors is unchanged. So a move
 * costs nothing for descendants until they are read. Watches are the exception: they are told at
 * once, down the tree, with a count per transform to skip branches that have none.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"

namespace engine {
namespace {

// Shared by all transforms, so stamps of different transforms can be compared and a larger one is
// always the later change.
std::uint64_t g_stamp = 0;

// fmod keeps the sign, so -30 stays -30 and then becomes 330. A tiny negative such as -1e-6 rounds
// to exactly 360 in the addition, which the last test turns into 0.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  return r;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  // A turn by +0 is exactly (1, +0, +0, +0): no sine and cosine needed for it (-0 differs).
  const glm::quat none(1.f, 0.f, 0.f, 0.f);
  const glm::quat qx = SameBits(r.x, 0.f) ? none : glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = SameBits(r.y, 0.f) ? none : glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Read from the right: the turn about z is applied first, then x, then y. EulerFromQuat relies
  // on this same order.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& qIn) {
  const glm::quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its elements.
  const glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  const float m12 = m[2][1];  // row 1, col 2
  // Rounding can push the element just past 1, where asin would give NaN.
  float x = std::asin(std::clamp(-m12, -1.f, 1.f));
  float y, z;
  if (std::abs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x within about 0.8 degrees of straight up or down, y and z turn about nearly the same
    // axis and cannot be told apart. z is set to 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform::Transform(GameObject& owner, std::shared_ptr<LifeToken> life) : Object(std::move(life)), owner_(owner) {
  Touch();
}

Transform::~Transform() {
  // Watches can outlive the transform. Clearing their pointers makes a later Unwatch, also the one
  // in their destructor, find no target.
  for (TransformWatch* w = watches_; w;) {
    TransformWatch* next = w->next;
    w->watched = nullptr;
    w->next = nullptr;
    w = next;
  }
}

TransformWatch::~TransformWatch() { Transform::Unwatch(*this); }

std::string Transform::DisplayText() const { return owner_.name() + " (Transform)"; }

void Transform::Touch() {
  stamp_ = ++g_stamp;
  if (watchesBelow_ && !watchesQuiet_) NotifyWatches();
}

void Transform::Watch(TransformWatch& w) {
  // Watching the same transform again changes nothing. Otherwise the watch leaves its old list
  // first, since its single next link can serve only one list.
  if (w.watched == this) return;
  Unwatch(w);
  w.watched = this;
  w.next = watches_;
  watches_ = &w;
  CountWatchesBelow(1);
}

void Transform::Unwatch(TransformWatch& w) {
  if (w.changes) std::erase(*w.changes, &w);  // it may be there though turned off since
  Transform* t = w.watched;
  if (!t) return;
  // Walks the links rather than the nodes, so removing the first watch needs no special case.
  for (TransformWatch** link = &t->watches_; *link; link = &(*link)->next)
    if (*link == &w) {
      *link = w.next;
      break;
    }
  w.watched = nullptr;
  w.next = nullptr;
  t->CountWatchesBelow(-1);
}

// Keeps watchesBelow_ equal to the watches on a transform plus those on all its descendants.
// Moving a branch with 2 watches takes 2 off each old ancestor and adds 2 to each new one.
void Transform::CountWatchesBelow(std::int64_t delta) {
  for (Transform* t = this; t; t = t->parent_) t->watchesBelow_ = static_cast<std::uint32_t>(t->watchesBelow_ + delta);
}

void Transform::NotifyWatches() {
  for (TransformWatch* w = watches_; w; w = w->next)
    if (!w->changed) {
      w->changed = true;
      ++watchNotifications_;
      if (w->changes) w->changes->push_back(w);
    }
  for (Transform* c : children_)
    if (c->watchesBelow_) c->NotifyWatches();
}

// With an own stamp of 5 and a parent at 9 the result is 9; if the parent then moves and takes 12,
// it is 12, without the parent having visited its children.
std::uint64_t Transform::ChangeStamp() const {
  std::uint64_t s = stamp_;
  for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
  return s;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Must come before parent_ is cleared, as the count is corrected from the old parent upwards.
  if (watchesBelow_) parent_->CountWatchesBelow(-static_cast<std::int64_t>(watchesBelow_));
  parent_ = nullptr;
  ++hierarchyChanges_;
  Touch();  // the ancestors' stamps no longer count: a new one of its own keeps the caches right
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read before detaching, because afterwards these would be worked out without the old parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const GameObject::ActivityChange change;  // until the new parent's activity is taken on
  DetachFromParent();
  parent_ = parent;
  ++hierarchyChanges_;
  if (parent_) {
    parent_->children_.push_back(this);
    if (watchesBelow_) parent_->CountWatchesBelow(watchesBelow_);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. An axis the parent scales to
    // 0 gets 0, which avoids a division by zero.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Needed even if no local value changed: a root with stamp 9 put under a parent with stamp 5
  // would still report 9, and its cached world matrix would be taken as current.
  Touch();
  owner_.OnParentChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child index out of range");
  return children_[static_cast<std::size_t>(index)];
}

// Takes the first living child with a matching name at each step and does not go back to try a
// second one of that name. An empty path gives null, and a trailing slash is ignored: "a/" finds
// "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : cur->children_)
      if (c->IsAlive() && c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, so SetParent also refuses to make it its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_.RootSiblingIndex();
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index is meant for the list without this transform. Moving A to 2 in A, B, C leaves B, C
  // and inserts at the end, giving B, C, A; a larger index ends there too.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

int Transform::Depth() const {
  int d = 0;
  for (const Transform* p = parent_; p; p = p->parent_) ++d;
  return d;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  // Writing the same value again takes no stamp, so caches below stay good and no watch is
  // notified.
  if (SameBits(localPosition_, p)) return;
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalised before the comparison, so the stored rotation is compared with what would really be
  // stored.
  const glm::quat n = glm::normalize(q);
  if (SameBits(localRotation_, n)) return;
  localRotation_ = n;
  Touch();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuatFromEuler(d)); }
void Transform::SetLocalScale(const glm::vec3& s) {
  if (SameBits(localScale_, s)) return;
  localScale_ = s;
  Touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Kept until this transform or an ancestor changes: every change takes a new, larger stamp.
  const std::uint64_t stamp = ChangeStamp();
  if (stamp == worldStamp_) return world_;
  // The local part only changes with this transform's own stamp.
  if (localStamp_ != stamp_) {
    local_ = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(glm::mat4(1.f), localScale_);
    localStamp_ = stamp_;
  }
  world_ = parent_ ? parent_->localToWorldMatrix() * local_ : local_;
  worldStamp_ = stamp;
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  // Has to run first: it brings worldStamp_ up to date, which the next test depends on.
  const glm::mat4 world = localToWorldMatrix();
  if (inverseStamp_ != worldStamp_) {
    inverse_ = glm::inverse(world);
    inverseStamp_ = worldStamp_;
  }
  return inverse_;
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  // Uses the parent's matrix only, since a transform's own rotation and scale do not move its
  // origin.
  return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.f));
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}

glm::quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  const std::uint64_t stamp = ChangeStamp();
  if (stamp != rotationStamp_) {
    // Normalised at each level so that rounding errors do not grow down a deep tree.
    rotation_ = glm::normalize(parent_->rotation() * localRotation_);
    rotationStamp_ = stamp;
  }
  return rotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the local one is the parent's inverse times the
  // wanted rotation.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }

// Multiplies the scales axis by axis and leaves rotations out, so it is not exact below a turned
// parent with uneven scale.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  // The 0 as fourth part drops the translation but keeps rotation and scale, while
  // TransformDirection only rotates.
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.f));
}

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& euler, Space relativeTo) {
  const glm::quat r = QuatFromEuler(euler);
  // Multiplying on the right turns about the transform's own axes, and on the left, as below,
  // about the world's axes.
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // A target practically at this position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking along worldUp leaves no sideways direction, so the x axis stands in for it: looking
  // straight up, f is (0, 1, 0) and r becomes (0, 0, 1).
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  SetRotation(glm::quat_cast(m));
}

}  // namespace engine
