/*
 * Keeps the hinge's settings in the component and mirrors them into a Box2D revolute joint while
 * one exists. The setters store first and then push, so a value set without a live joint takes
 * effect when CreateJoint next reads it. Readings come straight from the live joint, converted to
 * degrees, and are 0 without one.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/JointAccess.h"

namespace engine {
namespace {

// Body A is the own body and body B the connected one: Box2D's joint angle (B relative to A,
// counter-clockwise) is then the own body's clockwise turn relative to the connected body.
b2RevoluteJoint* AsRevolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

}  // namespace

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  PushMotorAndLimits();
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
  // Refused limits leave the previous ones in force; Box2D asserts that the lower limit does not
  // exceed the upper.
  if (limits.min > limits.max) {
    Log::Error(DisplayText() + ": the angle limits' minimum " + std::to_string(limits.min) +
               " lies above their maximum " + std::to_string(limits.max));
    return;
  }
  limits_ = limits;
  PushMotorAndLimits();
}

float HingeJoint2D::jointAngle() const { return joint() ? AsRevolute(joint())->GetJointAngle() * kRadToDeg : 0.f; }
float HingeJoint2D::jointSpeed() const { return joint() ? AsRevolute(joint())->GetJointSpeed() * kRadToDeg : 0.f; }
float HingeJoint2D::referenceAngle() const {
  return joint() ? AsRevolute(joint())->GetReferenceAngle() * kRadToDeg : 0.f;
}
float HingeJoint2D::GetMotorTorque(float dt) const {
  // Box2D wants the inverse step to turn its stored impulse into a torque: a dt of 0.02 passes 50.
  // The dt check prevents a division by zero.
  return joint() && dt > 0.f ? AsRevolute(joint())->GetMotorTorque(1.f / dt) : 0.f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* connected) {
  // Must come before connectedAnchor() is read below, since an automatic connected anchor is
  // placed when the joint is made.
  const b2Vec2 anchorOnOwn = PlaceAnchors(own, connected);
  b2RevoluteJointDef def;
  def.bodyA = own;
  def.bodyB = connected;
  def.localAnchorA = anchorOnOwn;
  def.localAnchorB.Set(connectedAnchor().x, connectedAnchor().y);
  // Makes the current pose angle zero, so a rebuilt joint counts from zero again. With own at 30
  // and connected at 90 degrees the reference is 60; own turning clockwise to 20 then reads 90 -
  // 20 - 60 = 10.
  def.referenceAngle = connected->GetAngle() - own->GetAngle();
  def.collideConnected = enableCollision();
  FillMotor(def, 1.f);
  def.enableLimit = useLimits_;
  def.lowerAngle = limits_.min * kDegToRad;
  def.upperAngle = limits_.max * kDegToRad;
  return world.CreateJoint(&def);
}

void HingeJoint2D::PushAnchors() {
  // Needs a live joint: the anchor setters in Joint2D check for one before calling.
  auto* j = AsRevolute(joint());
  WriteAnchors(j, j->*joint_access::Revolute::anchorA, j->*joint_access::Revolute::anchorB);
}

void HingeJoint2D::PushMotorAndLimits() {
  auto* j = AsRevolute(joint());
  if (!j) return;
  PushMotorTo(j, 1.f);
  j->EnableLimit(useLimits_);
  j->SetLimits(limits_.min * kDegToRad, limits_.max * kDegToRad);
}

}  // namespace engine
