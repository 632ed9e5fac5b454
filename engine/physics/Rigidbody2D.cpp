/*
 * Keeps a component's physics settings and passes them to a Box2D body that exists only between
 * OnEnable and OnDisable. Most setters store the value in a field first and touch the body only if
 * there is one, so they can be called at any time; forces and torques are not stored. Callers use
 * degrees, Box2D radians, and the conversion happens here. Whatever makes Box2D recompute the mass
 * is followed by ApplyMass, which puts the chosen mass back.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kDegToRad = b2_pi / 180.f;
constexpr float kRadToDeg = 180.f / b2_pi;

b2Vec2 B2(const glm::vec2& v) { return b2Vec2(v.x, v.y); }
glm::vec2 Glm(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType B2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enumerators, which then counts as dynamic.
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { Engine::Current().GetSystem<PhysicsWorld>().AddBody(this); }

void Rigidbody2D::OnDisable() {
  if (world_ && body_) {
    // What the body had is kept for when it comes back.
    pendingVelocity_ = Glm(body_->GetLinearVelocity());
    // Read before RemoveBody, while the body is still there. Stored in degrees, since
    // angularVelocity() returns the pending value unconverted.
    pendingAngularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
    world_->RemoveBody(this);
  }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(B2Type(type));  // ends the body's contacts; they begin again in the next step
  // SetType recomputes the mass from the densities, so a set mass has to be applied again.
  ApplyMass();
  // Last, so that the body already has its new type and mass when the reports go out.
  world_->DeliverPendingReports();
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (!body_) return;
  // A transform moved meanwhile is caught up with before the next step, as for any body.
  body_->SetEnabled(on);
  // Enabling does not wake a body that was asleep, so it is woken here to react to what changed
  // around it.
  if (on && body_->GetType() != b2_staticBody) body_->SetAwake(true);
  world_->DeliverPendingReports();
}

glm::vec2 Rigidbody2D::position() const {
  if (body_) return Glm(body_->GetPosition());
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(const glm::vec2& p) {
  Transform& t = transform();
  // Physics knows only x and y, so the object keeps its z.
  t.SetPosition({p.x, p.y, t.position().z});
  if (!body_) return;
  // SetTransform wants a whole pose, so the present angle is handed back, and it does not wake the
  // body by itself.
  body_->SetTransform(B2(p), body_->GetAngle());
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  // The body is where the transform is; the next write-back writes the whole pose.
  watch_.changed = false;
  wroteUpright_ = false;
}

float Rigidbody2D::rotation() const {
  // The body's angle is not wrapped: after two full turns it reads 720.
  if (body_) return body_->GetAngle() * kRadToDeg;
  // Without a body, the local x axis is turned and its direction measured in the xy plane: a
  // quarter turn takes (1, 0, 0) to (0, 1, 0), and atan2(1, 0) gives 90. This result stays within
  // -180 to 180.
  const glm::vec3 x = transform().rotation() * glm::vec3(1.f, 0.f, 0.f);
  return std::atan2(x.y, x.x) * kRadToDeg;
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  // Replaces the whole rotation, so any tilt about x or y is lost.
  t.SetRotation(glm::angleAxis(degrees * kDegToRad, glm::vec3(0.f, 0.f, 1.f)));
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  // The body is where the transform is; the next write-back writes the whole pose.
  watch_.changed = false;
  wroteUpright_ = false;
}

// Only records the target; a second call before it is used replaces the first. The request counter
// is shared by all bodies.
void Rigidbody2D::MovePosition(const glm::vec2& p) {
  hasMoveTarget_ = true;
  moveTarget_ = p;
  ++moveRequests_;
}

void Rigidbody2D::MoveRotation(float degrees) {
  hasRotateTarget_ = true;
  rotateTarget_ = degrees;
  ++moveRequests_;
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? Glm(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
  if (!body_) {
    pendingVelocity_ = v;
    return;
  }
  body_->SetLinearVelocity(B2(v));  // wakes the body when the velocity is not zero
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!body_) {
    pendingAngularVelocity_ = degreesPerSecond;
    return;
  }
  body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

glm::vec2 Rigidbody2D::GetPointVelocity(const glm::vec2& worldPoint) const {
  // With a body, its spin counts too: at 2 radians per second, a point 3 units to the right of the
  // centre of mass moves (0, 6) faster than the centre. Without one, every point gets the pending
  // linear velocity.
  return body_ ? Glm(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : pendingVelocity_;
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
  // Without a body the push is dropped, not kept for later as a velocity would be.
  if (!body_) return;
  // An impulse changes the velocity at once, a force acts over the next step. The last argument
  // wakes a sleeping body, which would otherwise ignore the push.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(B2(force), true);
  else body_->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint, ForceMode2D mode) {
  if (!body_) return;
  // Away from the centre of mass this also changes the spin.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
  else body_->ApplyForce(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body would hang where it is whatever the new gravity, so it is woken.
    body_->SetAwake(body_->GetType() != b2_staticBody);
  }
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  // Changing the fixed rotation makes Box2D recompute the mass from the densities, as a change of
  // type does.
  ApplyMass();
}

void Rigidbody2D::SetDrag(float linearDamping) {
  drag_ = linearDamping;
  if (body_) body_->SetLinearDamping(linearDamping);
}

void Rigidbody2D::SetAngularDrag(float angularDamping) {
  angularDrag_ = angularDamping;
  if (body_) body_->SetAngularDamping(angularDamping);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  detection_ = mode;
  // A bullet is also swept against other dynamic bodies, which Box2D skips for ordinary ones.
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  if (on == useAutoMass_) return;
  useAutoMass_ = on;
  ApplyMass();
}

float Rigidbody2D::mass() const {
  if (world_ && body_) world_->Flush();  // colliders added since the last step count
  // Only dynamic bodies have a mass in Box2D; for the others the stored setting answers, or 0 when
  // the mass would come from the shapes.
  if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return useAutoMass_ ? 0.f : mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused too. A refused value leaves the old
  // mass and mode in place.
  if (!(mass > 0.f) || !std::isfinite(mass)) {
    Log::Error(DisplayText() + ": the mass must be a positive number, not " + std::to_string(mass));
    return;
  }
  mass_ = mass;
  useAutoMass_ = false;
  ApplyMass();
}

float Rigidbody2D::inertia() const {
  if (world_ && body_) world_->Flush();
  // Box2D gives the inertia about the body's origin; taking off mass times squared distance moves
  // it to the centre of mass. With 20 about the origin, mass 2 and the centre 3 units away, 20 - 2
  // * 9 = 2.
  return body_ ? body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter()) : 0.f;
}

glm::vec2 Rigidbody2D::centerOfMass() const {
  if (world_ && body_) world_->Flush();
  return body_ ? Glm(body_->GetLocalCenter()) : glm::vec2(0.f);
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
  if (world_ && body_) world_->Flush();
  return body_ ? Glm(body_->GetWorldCenter()) : position();
}

// No body, or one that is not simulated, counts as asleep.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsEnabled() && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and gathered forces, so the body does not resume its motion
  // when woken.
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::ApplyMass() {
  // Other types carry no mass; SetBodyType calls this again when the body turns dynamic.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();  // from the fixtures' densities
  if (useAutoMass_) return;
  b2MassData data;
  body_->GetMassData(&data);
  // The set mass, spread like the shapes' own (centre of mass and inertia scale with it).
  const float factor = data.mass > 0.f ? mass_ / data.mass : 1.f;
  // If the shapes weigh 4 with inertia 8 and the set mass is 1, the factor is 0.25 and the inertia
  // becomes 2. Shapes without mass leave the factor at 1, which avoids dividing by zero.
  data.mass = mass_;
  data.I *= factor;
  body_->SetMassData(&data);
}

}  // namespace engine
