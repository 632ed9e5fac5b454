#pragma once
// The base of the 2D joints. A joint sits on an object with a Rigidbody2D (its own body) and
// joins it to `connectedBody`, or to a fixed point of the world when there is none. `anchor` is
// a point in the own body's frame and `connectedAnchor` one in the connected body's frame (in
// world coordinates without a connected body); with autoConfigureConnectedAnchor the connected
// anchor is placed under the own anchor when the joint is made.
//
// The Box2D joint exists while the component is enabled and both bodies are in the world; it
// is made again when a body comes back. Angles and angular speeds are degrees and degrees per
// second, measured as the clockwise turn of the own body relative to the connected body.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // Whether the two joined bodies collide with each other (off by default).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  const glm::vec2& anchor() const { return anchor_; }
  void SetAnchor(const glm::vec2& anchor);
  const glm::vec2& connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const glm::vec2& anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

  // The own body: the Rigidbody2D on this object.
  Rigidbody2D* attachedRigidbody() const;
  // The Box2D joint while it exists.
  b2Joint* joint() const { return joint_; }

 protected:
  Joint2D() = default;
  void OnEnable() override;
  void OnDisable() override;
  void Rebuild();

  // Makes the Box2D joint between the bodies (`connected` is the world's ground body when
  // there is no connected body) with the anchors in their frames.
  virtual b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected) = 0;
  // Writes changed anchors into the live joint.
  virtual void PushAnchors() = 0;

 private:
  friend class PhysicsWorld;
  friend class JointGoodbye;

  Ref<Rigidbody2D> connectedBody_;
  bool enableCollision_ = false;
  glm::vec2 anchor_{0.f};
  glm::vec2 connectedAnchor_{0.f};
  bool autoConfigure_ = true;

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool registered_ = false;
};

}  // namespace engine
