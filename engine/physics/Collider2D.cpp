/*
 * Connects a collider's settings to its live Box2D fixtures, from joining the physics world on
 * enable to leaving it on disable. Changes of geometry only mark the shapes dirty, while friction,
 * bounciness and density go straight into the fixtures and a trigger switch rebuilds them. Outside
 * the world there are no fixtures, so the setters just store their values.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { Engine::Current().GetSystem<PhysicsWorld>().AddCollider(this); }

void Collider2D::OnDisable() {
  // Its contacts end here, with exit reports to whoever is still there.
  if (world_) world_->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
  if (world_) world_->MarkShapeDirty(this);
}

void Collider2D::SetIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  // A solid contact and an overlap are different reports: the fixtures start again.
  if (world_) world_->RebuildCollider(this);
}

void Collider2D::SetOffset(const glm::vec2& offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (int i = 0; i < fixtureCount_; ++i) fixtures_[static_cast<std::size_t>(i)]->SetFriction(friction);
  // Contacts mix the two frictions when they begin: mix them again.
  if (body_)
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
      if (ColliderOwns(e->contact)) e->contact->ResetFriction();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (int i = 0; i < fixtureCount_; ++i) fixtures_[static_cast<std::size_t>(i)]->SetRestitution(bounciness);
  // The body's list also holds contacts of its other colliders, so ColliderOwns picks out those
  // whose stored restitution must be mixed again.
  if (body_)
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
      if (ColliderOwns(e->contact)) e->contact->ResetRestitution();
}

void Collider2D::SetDensity(float density) {
  density_ = density;
  // A trigger keeps the value, but its fixtures and the body's mass are left alone.
  if (isTrigger_) return;
  // Negative densities count as zero; density 2 on a capsule gives its box 2 and each cap 1.
  for (int i = 0; i < fixtureCount_; ++i)
    fixtures_[static_cast<std::size_t>(i)]->SetDensity(std::max(density, 0.f) * DensityScale(i));
  // Box2D does not update a body's mass when a fixture's density changes.
  if (rigidbody_) rigidbody_->ApplyMass();
}

Collider2D* Collider2D::OfFixture(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Collider2D::ColliderOwns(b2Contact* contact) const {
  const auto* self = reinterpret_cast<const void*>(this);
  return reinterpret_cast<const void*>(contact->GetFixtureA()->GetUserData().pointer) == self ||
         reinterpret_cast<const void*>(contact->GetFixtureB()->GetUserData().pointer) == self;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The body already assigned answers first; without a live one, the search climbs from this
  // object to the root.
  if (rigidbody_ && rigidbody_->IsAlive()) return rigidbody_;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    // An inactive object is passed over without ending the search.
    if (!go.activeInHierarchy()) continue;
    if (auto* rb = go.GetComponent<Rigidbody2D>(); rb && rb->enabled()) return rb;
  }
  return nullptr;
}

bool Collider2D::IsTouching(const Collider2D* other) const { return world_ && world_->IsTouching(this, other); }

bool Collider2D::OverlapPoint(const glm::vec2& worldPoint) const {
  // The setters leave geometry pending, so without this the test could read the old shapes.
  if (world_) world_->Flush();
  for (int i = 0; i < fixtureCount_; ++i)
    if (fixtures_[static_cast<std::size_t>(i)]->TestPoint(b2Vec2(worldPoint.x, worldPoint.y))) return true;
  return false;
}

}  // namespace engine
