#pragma once
// The base of the joints that turn the own body about an anchor and can drive it with a motor
// (the hinge and the wheel): the anchor pair, placed and written into the live joint alike, and
// the motor's settings. Each joint keeps which body Box2D sees as A and the sign of its motor
// speed (the motor's speed is degrees per second, clockwise as the joint measures its turn).
#include <box2d/b2_math.h>

#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class AnchoredMotorJoint2D : public Joint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  void SetMotor(const JointMotor2D& motor);

 protected:
  static constexpr float kDegToRad = b2_pi / 180.f;
  static constexpr float kRadToDeg = 180.f / b2_pi;

  explicit AnchoredMotorJoint2D(bool useMotor) : useMotor_(useMotor) {}

  // The own anchor in the own body's frame; the connected anchor is placed under it first when
  // autoConfigureConnectedAnchor asks for that.
  b2Vec2 PlaceAnchors(b2Body* own, b2Body* connected);
  // Writes the anchors into the live joint's fields for them and wakes both bodies.
  void WriteAnchors(b2Joint* joint, b2Vec2& ownField, b2Vec2& connectedField) const;
  // The motor into a joint definition or a live joint; `sign` turns our clockwise speed into
  // Box2D's.
  template <class Def>
  void FillMotor(Def& def, float sign) const {
    def.enableMotor = useMotor_;
    def.motorSpeed = sign * motor_.motorSpeed * kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
  }
  template <class Live>
  void PushMotorTo(Live* joint, float sign) const {
    joint->EnableMotor(useMotor_);
    joint->SetMotorSpeed(sign * motor_.motorSpeed * kDegToRad);
    joint->SetMaxMotorTorque(motor_.maxMotorTorque);
  }
  // Brings the live joint's motor (and whatever goes with it) up to date.
  virtual void PushMotor() = 0;

  bool useMotor_;
  JointMotor2D motor_;
};

}  // namespace engine
