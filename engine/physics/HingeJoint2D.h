#pragma once
// A hinge joint: the own body turns about the anchor, held to the connected body (or to the
// world), optionally within angle limits and driven by a motor.
#include "engine/physics/AnchoredMotorJoint2D.h"

namespace engine {

class HingeJoint2D : public AnchoredMotorJoint2D {
 public:
  HingeJoint2D() : AnchoredMotorJoint2D(false) {}

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  const JointAngleLimits2D& limits() const { return limits_; }
  // Refuses (with an error entry in the log) limits whose minimum lies above the maximum.
  void SetLimits(const JointAngleLimits2D& limits);

  // Clockwise turn of the own body relative to the connected body since the joint was made.
  float jointAngle() const;
  float jointSpeed() const;
  float referenceAngle() const;
  float GetMotorTorque(float dt) const;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected) override;
  void PushAnchors() override;
  void PushMotor() override { PushMotorAndLimits(); }

 private:
  void PushMotorAndLimits();

  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace engine
