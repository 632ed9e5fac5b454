#pragma once
// Box2D 2.4 joints keep their anchors and axes protected and offer no setters. A member
// pointer taken through a derived class is a legal way to reach them, so that anchors can move
// while a joint keeps its accumulated impulses (re-making it every frame would make it jitter).
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

namespace engine::joint_access {

struct Wheel : b2WheelJoint {
  static constexpr b2Vec2 b2WheelJoint::*anchorA = &Wheel::m_localAnchorA;
  static constexpr b2Vec2 b2WheelJoint::*anchorB = &Wheel::m_localAnchorB;
};

struct Revolute : b2RevoluteJoint {
  static constexpr b2Vec2 b2RevoluteJoint::*anchorA = &Revolute::m_localAnchorA;
  static constexpr b2Vec2 b2RevoluteJoint::*anchorB = &Revolute::m_localAnchorB;
};

}  // namespace engine::joint_access
