/*
 * Stores the motor settings, handing every change to the subclass through PushMotor, and carries
 * the anchor pair between engine vectors and Box2D's.
 */
#include "engine/physics/AnchoredMotorJoint2D.h"

#include <box2d/box2d.h>

namespace engine {

void AnchoredMotorJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  PushMotor();
}

void AnchoredMotorJoint2D::SetMotor(const JointMotor2D& motor) {
  motor_ = motor;
  PushMotor();
}

b2Vec2 AnchoredMotorJoint2D::PlaceAnchors(b2Body* own, b2Body* connected) {
  const b2Vec2 anchorOnOwn(anchor().x, anchor().y);
  if (autoConfigureConnectedAnchor()) {
    // Going through world space puts both anchors on the same point at the bodies' present poses,
    // so the joint has no gap to close.
    const b2Vec2 p = connected->GetLocalPoint(own->GetWorldPoint(anchorOnOwn));
    SetConnectedAnchor({p.x, p.y});
  }
  return anchorOnOwn;
}

void AnchoredMotorJoint2D::WriteAnchors(b2Joint* joint, b2Vec2& ownField, b2Vec2& connectedField) const {
  ownField = b2Vec2(anchor().x, anchor().y);
  connectedField = b2Vec2(connectedAnchor().x, connectedAnchor().y);
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
}

}  // namespace engine
