#pragma once
// A wheel joint: the own body (the wheel) turns freely on the connected body (the chassis) and
// slides along a suspension axis held by a spring. Its motor drives the wheel: a positive
// speed turns it clockwise relative to the chassis, which rolls it towards +x on a floor.
#include "engine/physics/AnchoredMotorJoint2D.h"

namespace engine {

class WheelJoint2D : public AnchoredMotorJoint2D {
 public:
  WheelJoint2D() : AnchoredMotorJoint2D(true) {}

  // Setting the motor also turns it on.
  void SetMotor(const JointMotor2D& motor);
  const JointSuspension2D& suspension() const { return suspension_; }
  void SetSuspension(const JointSuspension2D& suspension);

  // Degrees per second, clockwise turn of the wheel relative to the chassis; 0 without a joint.
  float jointSpeed() const;
  // Travel along the suspension axis, world units.
  float jointTranslation() const;
  // The torque the motor applies now (newton metres).
  float GetMotorTorque(float dt) const;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected) override;
  void PushAnchors() override;
  void PushMotor() override;

 private:
  void PushSpring();

  JointSuspension2D suspension_;
};

}  // namespace engine
