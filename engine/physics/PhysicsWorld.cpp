#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReports.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kMaxRayDistance = 100000.f;

struct Pose {
  b2Vec2 p;
  float angle;
};

// The 2D pose of a transform: its world position and the direction of its x axis.
Pose PoseOf(const Transform& t) {
  const glm::vec3 p = t.position();
  const glm::vec3 x = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
  return {b2Vec2(p.x, p.y), std::atan2(x.y, x.x)};
}

float WrapAngle(float a) {
  a = std::remainder(a, 2.f * b2_pi);
  return a;
}

// The collider object's frame (its scale included) seen from the frame of its body.
Affine2D ToBodyFrame(const Transform& collider, const b2Transform& body) {
  const glm::mat4 m = collider.localToWorldMatrix();
  const b2Vec2 c0 = b2MulT(body.q, b2Vec2(m[0].x, m[0].y));
  const b2Vec2 c1 = b2MulT(body.q, b2Vec2(m[1].x, m[1].y));
  const b2Vec2 t = b2MulT(body, b2Vec2(m[3].x, m[3].y));
  Affine2D a;
  a.c0 = {c0.x, c0.y};
  a.c1 = {c1.x, c1.y};
  a.t = {t.x, t.y};
  return a;
}

// No transform above `t` turns out of the xy plane or scales x and y apart: their frames are a
// turn about z and a uniform scale in xy (besides any along z).
bool FlatAbove(const Transform& t) {
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    const glm::quat& q = a->localRotation();
    const glm::vec3& s = a->localScale();
    if (q.x != 0.f || q.y != 0.f || s.x != s.y || s.x == 0.f) return false;
  }
  return true;
}

// The local position that puts `t` (below a flat parent, see FlatAbove) at `p` in the world, its
// height along z kept: the parent's turn undone in 2D rather than its whole matrix inverted.
glm::vec3 LocalPositionInFlatParent(const Transform& t, b2Vec2 p) {
  const Transform& parent = *t.parent();
  const glm::vec3 origin = parent.position();
  const glm::quat q = parent.rotation();
  const float scale = parent.lossyScale().x;
  // The turn of q = (w, 0, 0, z) by its angle's cosine and sine.
  const float c = q.w * q.w - q.z * q.z, s = 2.f * q.w * q.z;
  const float dx = p.x - origin.x, dy = p.y - origin.y;
  return {(c * dx + s * dy) / scale, (c * dy - s * dx) / scale, t.localPosition().z};
}

// Bodies resting on a body that moved or changed shape must notice it.
void WakeTouching(b2Body* b) {
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
    if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

// ---- Box2D callbacks -----------------------------------------------------------------------

class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld& w) : world_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider2D* ca = Collider2D::OfFixture(a);
    const Collider2D* cb = Collider2D::OfFixture(b);
    return ca && cb && world_.LayersCollide(layerOf(ca), layerOf(cb));
  }
  static int layerOf(const Collider2D* c);

 private:
  const PhysicsWorld& world_;
};

class JointGoodbye : public b2DestructionListener {
 public:
  explicit JointGoodbye(std::vector<Joint2D*>& pending) : pending_(pending) {}
  // A body went and took its joints along: they wait to be made again.
  void SayGoodbye(b2Joint* joint) override {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (!j) return;
    j->joint_ = nullptr;
    if (j->registered_ && std::find(pending_.begin(), pending_.end(), j) == pending_.end()) pending_.push_back(j);
  }
  void SayGoodbye(b2Fixture*) override {}  // fixtures always leave before their bodies

 private:
  std::vector<Joint2D*>& pending_;
};

struct PhysicsWorld::State {
  explicit State(PhysicsWorld& w) : world(b2Vec2(0.f, -9.81f)), filter(w), goodbye(pendingJoints) {
    world.SetContactListener(&reporter);
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&goodbye);
    matrix.fill(0xFFFFFFFFu);
  }

  b2World world;
  ContactReporter reporter;
  LayerFilter filter;
  std::vector<Joint2D*> pendingJoints;
  JointGoodbye goodbye;
  std::array<std::uint32_t, LayerMask::kLayerCount> matrix{};
  bool matrixChanged = false;
  b2Body* ground = nullptr;

  std::vector<Rigidbody2D*> bodies;      // registration order
  std::vector<Rigidbody2D*> writeOrder;  // by depth in the hierarchy, parents first
  bool writeOrderDirty = true;
  std::unordered_map<const Transform*, Rigidbody2D*> bodyOfTransform;  // scratch for the bodies above
  std::vector<Collider2D*> colliders;                                  // registration order
  std::vector<Collider2D*> pending;                                    // waiting for their body to be chosen
  std::vector<Collider2D*> dirtyShapes;
  std::vector<Joint2D*> joints;
  std::uint32_t nextSerial = 1;
  // The engine-wide counts last seen: the lists are swept for the dead, the fixtures checked for
  // new layers and the bodies for new depths only after something of the kind happened.
  std::uint64_t destroyedSeen = ~std::uint64_t{0};
  std::uint64_t layerChangesSeen = ~std::uint64_t{0};
  std::uint64_t hierarchyChangesSeen = ~std::uint64_t{0};
  // Bodies are looked over for move targets only after a move was asked for.
  std::uint64_t moveRequestsSeen = ~std::uint64_t{0};
  bool movesApplied = false;
  // The watches turned on since the bodies and shapes last caught up (some may be off again).
  std::vector<TransformWatch*> changedBodies;
  std::vector<TransformWatch*> changedColliders;
  std::uint64_t registrations = 0;  // bodies and colliders that came into the world so far

  // Scratch lists, kept to avoid allocating in the steady state.
  std::vector<b2Body*> bodiesToSync;
  std::vector<Rigidbody2D*> written;
  std::vector<Collider2D*> scratchColliders;
  std::vector<Joint2D*> scratchJoints;
};

int LayerFilter::layerOf(const Collider2D* c) { return c->layer_; }

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<State>(*this)) {}

// The engine destroys every object (their OnDisable leaves the world) before its systems, so
// no component is registered any more when the Box2D world goes.
PhysicsWorld::~PhysicsWorld() = default;

b2World& PhysicsWorld::world() { return s_->world; }

b2Body* PhysicsWorld::groundBody() {
  if (!s_->ground) {
    b2BodyDef def;
    def.type = b2_staticBody;
    s_->ground = s_->world.CreateBody(&def);
  }
  return s_->ground;
}

glm::vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = s_->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(const glm::vec2& g) {
  s_->world.SetGravity(b2Vec2(g.x, g.y));
  for (b2Body* b = s_->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

std::size_t PhysicsWorld::bodyCount() const { return s_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return s_->colliders.size(); }
std::size_t PhysicsWorld::touchingPairCount() const { return s_->reporter.touchingPairCount(); }
bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const { return s_->reporter.IsTouching(a, b); }

// ---- Layers --------------------------------------------------------------------------------

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= LayerMask::kLayerCount) return 0;
  return s_->matrix[static_cast<std::size_t>(layer)];
}

void PhysicsWorld::SetLayerCollisionMask(int layer, std::uint32_t mask) {
  if (layer < 0 || layer >= LayerMask::kLayerCount) {
    Log::Error("Physics2D.SetLayerCollisionMask: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  for (int other = 0; other < LayerMask::kLayerCount; ++other)
    IgnoreLayerCollision(layer, other, !(mask & (1u << other)));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
    Log::Error("Physics2D.IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
               " must both lie in 0..31");
    return;
  }
  auto& m = s_->matrix;
  const std::uint32_t before = m[static_cast<std::size_t>(a)];
  if (ignore) {
    m[static_cast<std::size_t>(a)] &= ~(1u << b);
    m[static_cast<std::size_t>(b)] &= ~(1u << a);
  } else {
    m[static_cast<std::size_t>(a)] |= 1u << b;
    m[static_cast<std::size_t>(b)] |= 1u << a;
  }
  if (m[static_cast<std::size_t>(a)] != before) s_->matrixChanged = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
  return (s_->matrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

// ---- Registration --------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb->body_) return;
  const Pose pose = PoseOf(rb->transform());
  b2BodyDef def;
  def.type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody;
  def.position = pose.p;
  def.angle = pose.angle;
  def.enabled = rb->simulated_;
  def.gravityScale = rb->gravityScale_;
  def.fixedRotation = rb->freezeRotation_;
  def.linearDamping = rb->drag_;
  def.angularDamping = rb->angularDrag_;
  def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
  def.linearVelocity = b2Vec2(rb->pendingVelocity_.x, rb->pendingVelocity_.y);
  def.angularVelocity = rb->pendingAngularVelocity_ * b2_pi / 180.f;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
  rb->body_ = s_->world.CreateBody(&def);
  rb->world_ = this;
  rb->registration_ = ++s_->registrations;
  rb->watch_.changes = &s_->changedBodies;
  rb->watch_.owner = rb;
  rb->transform().Watch(rb->watch_);
  rb->watch_.changed = false;
  rb->wroteUpright_ = false;
  if (rb->hasMoveTarget_ || rb->hasRotateTarget_) s_->moveRequestsSeen = ~std::uint64_t{0};
  rb->depth_ = rb->transform().Depth();
  rb->ApplyMass();
  s_->bodies.push_back(rb);
  s_->writeOrderDirty = true;
  // Colliders below it (down to deeper bodies) become its shapes.
  for (Collider2D* c : rb->gameObject().GetComponentsInChildren<Collider2D>(false))
    if (c->registered_ && !c->pending_) {
      c->pending_ = true;
      s_->pending.push_back(c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  s_->scratchColliders = rb->colliders_;
  for (Collider2D* c : s_->scratchColliders) {
    Detach(c);
    if (c->registered_ && c->IsAlive() && !c->pending_) {
      c->pending_ = true;
      s_->pending.push_back(c);
    }
  }
  s_->world.DestroyBody(rb->body_);  // its joints say goodbye and wait
  rb->body_ = nullptr;
  rb->colliders_.clear();
  Transform::Unwatch(rb->watch_);
  rb->watch_.changes = nullptr;  // the list goes with the world
  EraseValue(s_->bodies, rb);
  s_->writeOrderDirty = true;  // bodies below it now hang on another one
  DeliverPendingReports();
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->world_ = this;
  if (!c->serial_) c->serial_ = s_->nextSerial++;
  c->registration_ = ++s_->registrations;
  c->watch_.changes = &s_->changedColliders;
  c->watch_.owner = c;
  c->transform().Watch(c->watch_);
  s_->colliders.push_back(c);
  c->pending_ = true;
  s_->pending.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  if (!c->registered_) return;
  Detach(c);
  c->registered_ = false;
  c->pending_ = false;
  c->shapeDirty_ = false;
  Transform::Unwatch(c->watch_);
  c->watch_.changes = nullptr;
  EraseValue(s_->colliders, c);
  EraseValue(s_->pending, c);
  EraseValue(s_->dirtyShapes, c);
  DeliverPendingReports();
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
  if (!c->registered_) return;
  Detach(c);
  if (!c->pending_) {
    c->pending_ = true;
    s_->pending.push_back(c);
  }
  DeliverPendingReports();
}

void PhysicsWorld::MarkShapeDirty(Collider2D* c) {
  if (!c->registered_ || c->shapeDirty_) return;
  c->shapeDirty_ = true;
  s_->dirtyShapes.push_back(c);
}

void PhysicsWorld::AddJoint(Joint2D* j) {
  if (j->registered_) return;
  j->registered_ = true;
  j->world_ = this;
  s_->joints.push_back(j);
  TryCreateJoint(j);
  if (!j->joint_) s_->pendingJoints.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
  if (!j->registered_) return;
  j->registered_ = false;
  if (j->joint_) {
    j->joint_->GetUserData().pointer = 0;
    s_->world.DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  EraseValue(s_->joints, j);
  EraseValue(s_->pendingJoints, j);
}

void PhysicsWorld::RebuildJoint(Joint2D* j) {
  if (!j->registered_) return;
  if (j->joint_) {
    j->joint_->GetUserData().pointer = 0;
    s_->world.DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  TryCreateJoint(j);
  if (!j->joint_ && std::find(s_->pendingJoints.begin(), s_->pendingJoints.end(), j) == s_->pendingJoints.end())
    s_->pendingJoints.push_back(j);
}

void PhysicsWorld::DeliverPendingReports() {
  if (!stepping_) s_->reporter.DeliverPending();
}

// ---- Colliders and their bodies ------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D* c) {
  // The nearest rigid body in the world on the object or its parents.
  Rigidbody2D* target = nullptr;
  for (const Transform* t = &c->transform(); t && !target; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->body_) target = rb;
  if (c->fixtureCount_ && c->rigidbody_ == target && (target || c->ownBody_)) return;
  Detach(c);
  if (target) {
    SyncBody(target);  // the shapes are placed relative to where the body is now
    c->body_ = target->body_;
    c->rigidbody_ = target;
    c->ownBody_ = false;
    target->colliders_.push_back(c);
  } else {
    const Pose pose = PoseOf(c->transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = pose.p;
    def.angle = pose.angle;
    c->body_ = s_->world.CreateBody(&def);
    c->rigidbody_ = nullptr;
    c->ownBody_ = true;
  }
  c->stayTakersSeen_ = 0;  // its reports may go to another body's object now
  CreateFixtures(c);
  if (target) target->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D* c) {
  if (!c->body_) return;
  for (int i = 0; i < c->fixtureCount_; ++i) c->body_->DestroyFixture(c->fixtures_[static_cast<std::size_t>(i)]);
  c->fixtures_.fill(nullptr);
  c->fixtureCount_ = 0;
  if (c->ownBody_) {
    s_->world.DestroyBody(c->body_);
  } else if (Rigidbody2D* rb = c->rigidbody_) {
    EraseValue(rb->colliders_, c);
    if (rb->body_) rb->ApplyMass();
  }
  c->body_ = nullptr;
  c->rigidbody_ = nullptr;
  c->ownBody_ = false;
}

void PhysicsWorld::CreateFixtures(Collider2D* c) {
  c->toBody_ = ToBodyFrame(c->transform(), c->body_->GetTransform());
  c->watch_.changed = false;
  c->layer_ = c->gameObject().layer();
  std::array<b2PolygonShape, Collider2D::kMaxShapes> polygons;
  std::array<b2CircleShape, Collider2D::kMaxShapes> circles;
  std::array<b2Shape*, Collider2D::kMaxShapes> shapes{};
  const int n = std::min(c->ShapeCount(), Collider2D::kMaxShapes);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    shapes[k] = c->ShapeIsCircle(i) ? static_cast<b2Shape*>(&circles[k]) : static_cast<b2Shape*>(&polygons[k]);
  }
  c->WriteShapes(c->toBody_, shapes.data());
  for (int i = 0; i < n; ++i) {
    b2FixtureDef def;
    def.shape = shapes[static_cast<std::size_t>(i)];
    // Triggers add no mass.
    def.density = c->isTrigger_ ? 0.f : std::max(c->density_, 0.f) * c->DensityScale(i);
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    c->fixtures_[static_cast<std::size_t>(i)] = c->body_->CreateFixture(&def);
  }
  c->fixtureCount_ = n;
  c->shapeDirty_ = false;
}

void PhysicsWorld::RewriteShapes(Collider2D* c) {
  std::array<b2Shape*, Collider2D::kMaxShapes> shapes{};
  for (int i = 0; i < c->fixtureCount_; ++i)
    shapes[static_cast<std::size_t>(i)] = c->fixtures_[static_cast<std::size_t>(i)]->GetShape();
  c->WriteShapes(c->toBody_, shapes.data());
  if (std::find(s_->bodiesToSync.begin(), s_->bodiesToSync.end(), c->body_) == s_->bodiesToSync.end())
    s_->bodiesToSync.push_back(c->body_);
}

// ---- Joints --------------------------------------------------------------------------------

void PhysicsWorld::TryCreateJoint(Joint2D* j) {
  if (j->joint_ || !j->registered_ || !j->IsAlive()) return;
  Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
  if (!own || !own->body_) return;
  b2Body* other = nullptr;
  if (Rigidbody2D* connected = j->connectedBody_.get()) {
    if (connected == own) {
      Log::Error(j->DisplayText() + ": a joint cannot connect a body to itself");
      return;
    }
    if (!connected->body_) return;  // waits for the connected body to enter the world
    other = connected->body_;
  } else {
    other = groundBody();
  }
  j->joint_ = j->CreateJoint(s_->world, own->body_, other);
  if (j->joint_) j->joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(j);
}

// ---- The step ------------------------------------------------------------------------------

void PhysicsWorld::RemoveDead() {
  // Objects destroyed during this frame read as dead at once, but their OnDisable comes only
  // at the end of the frame: they leave the world before the next step.
  if (Object::DestroyedCount() == s_->destroyedSeen) return;
  s_->destroyedSeen = Object::DestroyedCount();  // hooks run below may destroy more: seen next time
  s_->scratchColliders.clear();
  for (Collider2D* c : s_->colliders)
    if (!c->IsAlive()) s_->scratchColliders.push_back(c);
  for (Collider2D* c : s_->scratchColliders) RemoveCollider(c);
  for (std::size_t i = 0; i < s_->bodies.size();) {
    Rigidbody2D* rb = s_->bodies[i];
    if (!rb->IsAlive()) RemoveBody(rb);
    else ++i;
  }
  s_->scratchJoints.clear();
  for (Joint2D* j : s_->joints)
    if (!j->IsAlive()) s_->scratchJoints.push_back(j);
  for (Joint2D* j : s_->scratchJoints) RemoveJoint(j);
}

void PhysicsWorld::Flush() {
  RemoveDead();
  if (s_->matrixChanged) {
    s_->matrixChanged = false;
    for (Collider2D* c : s_->colliders)
      for (int i = 0; i < c->fixtureCount_; ++i) c->fixtures_[static_cast<std::size_t>(i)]->Refilter();
  }
  if (!s_->pending.empty()) {
    s_->scratchColliders.swap(s_->pending);
    s_->pending.clear();
    for (Collider2D* c : s_->scratchColliders) {
      c->pending_ = false;
      if (c->registered_ && c->IsAlive()) Attach(c);
    }
    s_->scratchColliders.clear();
  }
  // A layer changed since the fixtures were filtered: their contacts are checked again.
  if (GameObject::LayerChangeCount() != s_->layerChangesSeen) {
    s_->layerChangesSeen = GameObject::LayerChangeCount();
    for (Collider2D* c : s_->colliders) {
      if (!c->fixtureCount_) continue;
      const int layer = c->gameObject().layer();
      if (layer == c->layer_) continue;
      c->layer_ = layer;
      for (int i = 0; i < c->fixtureCount_; ++i) c->fixtures_[static_cast<std::size_t>(i)]->Refilter();
    }
  }
  if (!s_->dirtyShapes.empty()) {
    for (Collider2D* c : s_->dirtyShapes) {
      c->shapeDirty_ = false;
      if (c->fixtureCount_) RewriteShapes(c);
    }
    s_->dirtyShapes.clear();
  }
  // Re-shaped bodies: their broad-phase boxes follow (SetTransform to the same pose), which
  // keeps every contact whose boxes still overlap; and their mass follows the new shapes.
  for (b2Body* b : s_->bodiesToSync) {
    b->SetTransform(b->GetPosition(), b->GetAngle());
    WakeTouching(b);
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->ApplyMass();
  }
  s_->bodiesToSync.clear();
  if (!s_->pendingJoints.empty()) {
    s_->scratchJoints.swap(s_->pendingJoints);
    s_->pendingJoints.clear();
    for (Joint2D* j : s_->scratchJoints) {
      TryCreateJoint(j);
      if (!j->joint_ && j->registered_) s_->pendingJoints.push_back(j);
    }
    s_->scratchJoints.clear();
  }
  DeliverPendingReports();
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
  if (!rb->watch_.changed) return;
  rb->watch_.changed = false;
  rb->wroteUpright_ = false;
  b2Body* b = rb->body_;
  Pose pose = PoseOf(rb->transform());
  // Keep the body's own count of turns when only the position moved.
  if (std::abs(WrapAngle(pose.angle - b->GetAngle())) < 1e-6f) pose.angle = b->GetAngle();
  if (pose.p != b->GetPosition() || pose.angle != b->GetAngle()) {
    b->SetTransform(pose.p, pose.angle);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    WakeTouching(b);
  }
}

void PhysicsWorld::SyncTransforms() {
  // The transforms tell of their changes. Those that changed are visited in the order they came
  // into the world, as a sweep over all of them would.
  auto inOrder = [](std::vector<TransformWatch*>& watches, auto* owners) {
    using Owner = std::remove_pointer_t<decltype(owners)>;
    std::sort(watches.begin(), watches.end(), [](const TransformWatch* a, const TransformWatch* b) {
      return static_cast<const Owner*>(a->owner)->registration_ < static_cast<const Owner*>(b->owner)->registration_;
    });
  };
  inOrder(s_->changedBodies, static_cast<Rigidbody2D*>(nullptr));
  for (TransformWatch* w : s_->changedBodies) SyncBody(static_cast<Rigidbody2D*>(w->owner));
  s_->changedBodies.clear();
  // Every body is where its transform is now.
  inOrder(s_->changedColliders, static_cast<Collider2D*>(nullptr));
  for (TransformWatch* w : s_->changedColliders) {
    auto* c = static_cast<Collider2D*>(w->owner);
    if (!c->fixtureCount_ || !c->watch_.changed) continue;
    c->watch_.changed = false;
    if (c->ownBody_) {
      const Pose pose = PoseOf(c->transform());
      if (pose.p != c->body_->GetPosition() || pose.angle != c->body_->GetAngle())
        c->body_->SetTransform(pose.p, pose.angle);
    }
    const Affine2D toBody = ToBodyFrame(c->transform(), c->body_->GetTransform());
    if (toBody != c->toBody_) {
      c->toBody_ = toBody;
      MarkShapeDirty(c);
    }
  }
  s_->changedColliders.clear();
}

void PhysicsWorld::ApplyMoves(float dt) {
  s_->movesApplied = false;
  if (Rigidbody2D::moveRequests_ == s_->moveRequestsSeen) return;
  s_->moveRequestsSeen = Rigidbody2D::moveRequests_;
  for (Rigidbody2D* rb : s_->bodies) {
    if (!rb->hasMoveTarget_ && !rb->hasRotateTarget_) continue;
    s_->movesApplied = true;
    b2Body* b = rb->body_;
    rb->velocityBeforeMove_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    rb->angularVelocityBeforeMove_ = b->GetAngularVelocity();
    if (rb->hasMoveTarget_) {
      const b2Vec2 target(rb->moveTarget_.x, rb->moveTarget_.y);
      const b2Vec2 d = target - b->GetPosition();
      // Box2D caps a step's travel: a longer move is a jump.
      if (d.Length() > 0.9f * b2_maxTranslation) b->SetTransform(target, b->GetAngle());
      else b->SetLinearVelocity(b2Vec2(d.x / dt, d.y / dt));
    }
    if (rb->hasRotateTarget_) {
      const float d = WrapAngle(rb->rotateTarget_ * b2_pi / 180.f - b->GetAngle());
      b->SetAngularVelocity(d / dt);
    }
  }
}

void PhysicsWorld::EndMoves() {
  if (!s_->movesApplied) return;
  for (Rigidbody2D* rb : s_->bodies) {
    if (!rb->hasMoveTarget_ && !rb->hasRotateTarget_) continue;
    b2Body* b = rb->body_;
    if (rb->hasMoveTarget_) b->SetLinearVelocity(b2Vec2(rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y));
    if (rb->hasRotateTarget_) b->SetAngularVelocity(rb->angularVelocityBeforeMove_);
    rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
  }
}

void PhysicsWorld::WriteBack() {
  if (Transform::HierarchyChangeCount() != s_->hierarchyChangesSeen) {
    s_->hierarchyChangesSeen = Transform::HierarchyChangeCount();
    s_->writeOrderDirty = true;  // depths and the bodies above may have changed
  }
  if (s_->writeOrderDirty) {
    s_->writeOrderDirty = false;
    // The body above is an earlier one on the same object if there is one, else the last one
    // on the nearest object above that has any: written before it, and moved if any there moved.
    s_->bodyOfTransform.clear();
    for (Rigidbody2D* rb : s_->bodies) {
      rb->depth_ = rb->transform().Depth();
      rb->bodyAbove_ = nullptr;
      auto [it, first] = s_->bodyOfTransform.try_emplace(&rb->transform(), rb);
      if (!first) rb->bodyAbove_ = std::exchange(it->second, rb);
    }
    for (Rigidbody2D* rb : s_->bodies)
      for (const Transform* t = rb->transform().parent(); t && !rb->bodyAbove_; t = t->parent())
        if (auto it = s_->bodyOfTransform.find(t); it != s_->bodyOfTransform.end()) rb->bodyAbove_ = it->second;
    s_->writeOrder = s_->bodies;
    std::stable_sort(s_->writeOrder.begin(), s_->writeOrder.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
  }
  s_->written.clear();
  const std::uint64_t notificationsBefore = Transform::WatchNotifications();
  {
    // The bodies and shapes written here are caught up already; others are told below.
    const Transform::QuietWatches quiet;
    for (Rigidbody2D* rb : s_->writeOrder) {  // parents before children
      const bool carried = rb->bodyAbove_ && rb->bodyAbove_->movedByWrite_;
      rb->movedByWrite_ = carried;
      b2Body* b = rb->body_;
      if (!b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) {
        // Not written, but moved along by a body above: it and its shapes follow before the next step.
        if (carried) rb->transform().NotifyWatches();
        continue;
      }
      Transform& t = rb->transform();
      const b2Vec2 p = b->GetPosition();
      const float angle = b->GetAngle();
      // Untouched since the last write-back, which left it upright at this same angle: writing
      // that rotation again would give the same bits (a body that cannot turn, say).
      const bool sameTurn = rb->wroteUpright_ && angle == rb->writtenAngle_;
      const bool flatAbove = FlatAbove(t);
      if (!t.parent()) {
        const glm::vec3& lp = t.localPosition();
        if (lp.x != p.x || lp.y != p.y) {
          t.SetLocalPosition({p.x, p.y, lp.z});
          rb->movedByWrite_ = true;
        }
      } else {
        if (flatAbove) {
          t.SetLocalPosition(LocalPositionInFlatParent(t, p));
        } else {
          const glm::vec3 wp = t.position();
          t.SetPosition({p.x, p.y, wp.z});
        }
        rb->movedByWrite_ = true;
      }
      if (!sameTurn) {
        // Turns about z alone, above and here, make one about z alone.
        const glm::quat& localBefore = t.localRotation();
        const bool flatHere = flatAbove && localBefore.x == 0.f && localBefore.y == 0.f;
        const glm::quat q = flatHere ? glm::quat() : t.rotation();
        const bool upright = flatHere || (q.x == 0.f && q.y == 0.f);
        if (upright) {
          t.SetRotation(glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f)));
        } else {
          // Keep the turns about other axes (a mirroring half turn about y, say).
          const Pose now = PoseOf(t);
          t.SetRotation(glm::angleAxis(WrapAngle(angle - now.angle), glm::vec3(0.f, 0.f, 1.f)) * q);
        }
        rb->movedByWrite_ = true;
        // A root written upright and still upright takes this branch again with the same result.
        const glm::quat& local = t.localRotation();
        rb->wroteUpright_ = upright && !t.parent() && local.x == 0.f && local.y == 0.f;
        rb->writtenAngle_ = angle;
      }
      s_->written.push_back(rb);
    }
  }
  // A body told of a move above it told those below it too: the ones written since are
  // caught up, with their shapes.
  if (Transform::WatchNotifications() != notificationsBefore)
    for (Rigidbody2D* rb : s_->written) {
      rb->watch_.changed = false;
      for (Collider2D* c : rb->colliders_) c->watch_.changed = false;
    }
}

void PhysicsWorld::Step(float dt) {
  if (dt <= 0.f) return;
  Flush();
  SyncTransforms();
  Flush();  // shapes re-written by moved transforms
  stepping_ = true;
  s_->reporter.BeginStep();
  ApplyMoves(dt);
  s_->world.Step(dt, velocityIterations, positionIterations);
  EndMoves();
  WriteBack();
  ++stepCount_;
  s_->reporter.DeliverStep();
  stepping_ = false;
}

void PhysicsWorld::FixedStep(float dt) {
  if (autoSimulation) Step(dt);
}

// ---- Queries -------------------------------------------------------------------------------

namespace {

struct RayFilter {
  std::uint32_t mask;
  bool hitTriggers;
  bool Accepts(b2Fixture* f) const {
    const Collider2D* c = Collider2D::OfFixture(f);
    if (!c || !c->IsAlive()) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return (mask >> c->gameObject().layer()) & 1u;
  }
};

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(RayFilter filter, bool all, float length) : filter_(filter), all_(all), length_(length) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!filter_.Accepts(f)) return -1.f;
    Add(Collider2D::OfFixture(f), {point.x, point.y}, {normal.x, normal.y}, fraction);
    return all_ ? 1.f : fraction;
  }
  void Add(Collider2D* c, glm::vec2 point, glm::vec2 normal, float fraction) {
    for (RaycastHit2D& h : hits)
      if (h.collider == c) {  // one hit per collider (a capsule has three fixtures)
        if (fraction < h.fraction) h = Make(c, point, normal, fraction);
        return;
      }
    hits.push_back(Make(c, point, normal, fraction));
  }
  RaycastHit2D Make(Collider2D* c, glm::vec2 point, glm::vec2 normal, float fraction) const {
    RaycastHit2D h;
    h.collider = c;
    h.point = point;
    h.normal = normal;
    h.fraction = fraction;
    h.distance = fraction * length_;
    return h;
  }
  std::vector<RaycastHit2D> hits;

 private:
  RayFilter filter_;
  bool all_;
  float length_;
};

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(RayFilter filter, b2Vec2 p, std::vector<Collider2D*>& out) : filter_(filter), p_(p), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    if (filter_.Accepts(f) && f->TestPoint(p_)) {
      Collider2D* c = Collider2D::OfFixture(f);
      if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
    }
    return true;
  }

 private:
  RayFilter filter_;
  b2Vec2 p_;
  std::vector<Collider2D*>& out_;
};

}  // namespace

int PhysicsWorld::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                             std::uint32_t layerMask, std::vector<RaycastHit2D>& out) {
  out.clear();
  const float dirLength = glm::length(direction);
  if (!(dirLength > 0.f) || !std::isfinite(dirLength) || !(distance >= 0.f)) return 0;
  Flush();
  const float length = std::min(distance, kMaxRayDistance);
  const glm::vec2 dir = direction / dirLength;
  const RayFilter filter{layerMask, queriesHitTriggers};
  RayCollector collector(filter, true, length);
  if (queriesStartInColliders) {
    std::vector<Collider2D*> inside;
    const b2Vec2 o(origin.x, origin.y);
    PointQuery q(filter, o, inside);
    b2AABB box;
    box.lowerBound = o - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = o + b2Vec2(b2_linearSlop, b2_linearSlop);
    s_->world.QueryAABB(&q, box);
    for (Collider2D* c : inside) collector.Add(c, origin, -dir, 0.f);
  }
  if (length > 0.f) {
    const glm::vec2 end = origin + dir * length;
    s_->world.RayCast(&collector, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  }
  out = std::move(collector.hits);
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial_ < b.collider->serial_;
  });
  return static_cast<int>(out.size());
}

RaycastHit2D PhysicsWorld::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                   std::uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, distance, layerMask, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine
