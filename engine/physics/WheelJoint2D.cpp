#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/JointAccess.h"

namespace engine {
namespace {

// The Box2D joint has the chassis (connected body) as body A and the wheel (own body) as body
// B, so that the suspension axis stays fixed to the chassis. Box2D's motor speed is B's
// counter-clockwise turn relative to A: the negative of ours.
b2WheelJoint* AsWheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }

}  // namespace

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
  useMotor_ = true;
  AnchoredMotorJoint2D::SetMotor(motor);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
  if (suspension == suspension_) return;
  const bool axisChanged = suspension.angle != suspension_.angle;
  suspension_ = suspension;
  if (axisChanged) Rebuild();  // the axis is fixed in the chassis when the joint is made
  else PushSpring();
}

float WheelJoint2D::jointSpeed() const { return joint() ? -AsWheel(joint())->GetJointAngularSpeed() * kRadToDeg : 0.f; }

float WheelJoint2D::jointTranslation() const { return joint() ? AsWheel(joint())->GetJointTranslation() : 0.f; }

float WheelJoint2D::GetMotorTorque(float dt) const {
  return joint() && dt > 0.f ? -AsWheel(joint())->GetMotorTorque(1.f / dt) : 0.f;
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* connected) {
  const b2Vec2 anchorOnWheel = PlaceAnchors(own, connected);
  const float a = suspension_.angle * kDegToRad;
  b2WheelJointDef def;
  def.bodyA = connected;
  def.bodyB = own;
  def.localAnchorA.Set(connectedAnchor().x, connectedAnchor().y);
  def.localAnchorB = anchorOnWheel;
  def.localAxisA = connected->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
  def.localAxisA.Normalize();
  def.collideConnected = enableCollision();
  FillMotor(def, -1.f);
  if (suspension_.frequency > 0.f)
    b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, connected, own);
  else def.stiffness = def.damping = 0.f;
  def.enableLimit = suspension_.frequency <= 0.f;  // a rigid suspension: no travel at all
  def.lowerTranslation = def.upperTranslation = 0.f;
  return world.CreateJoint(&def);
}

void WheelJoint2D::PushAnchors() {
  auto* j = AsWheel(joint());
  WriteAnchors(j, j->*joint_access::Wheel::anchorB, j->*joint_access::Wheel::anchorA);
}

void WheelJoint2D::PushMotor() {
  auto* j = AsWheel(joint());
  if (!j) return;
  PushMotorTo(j, -1.f);
}

void WheelJoint2D::PushSpring() {
  auto* j = AsWheel(joint());
  if (!j) return;
  float stiffness = 0.f, damping = 0.f;
  if (suspension_.frequency > 0.f)
    b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio, j->GetBodyA(),
                      j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
  j->EnableLimit(suspension_.frequency <= 0.f);
}

}  // namespace engine
