#pragma once
// A 2D rigid body: it makes its scene object a body of the physics world. Its position and
// rotation follow the object's transform both ways: game code that moves the transform moves
// the body before the next step, and each step writes the body's pose back to the transform.
// Colliders on the object and on its children (down to the next rigid body) are its shapes.
//
// The body exists while the component is enabled on an active object. Angles are degrees,
// counter-clockwise; angular velocities degrees per second.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  // A body that is not simulated takes no part in the world at all: it does not move, collide,
  // trigger or show up in queries. Simulated again, it carries on from where it is.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  // The body's pose in the world. Setting it teleports body and transform at once.
  glm::vec2 position() const;
  void SetPosition(const glm::vec2& p);
  float rotation() const;
  void SetRotation(float degrees);
  // Moves the body to the pose during the next step, with the velocity that takes it there,
  // so that it pushes what is in the way (kinematic platforms, dragged bodies).
  void MovePosition(const glm::vec2& p);
  void MoveRotation(float degrees);

  glm::vec2 velocity() const;
  void SetVelocity(const glm::vec2& v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  glm::vec2 GetPointVelocity(const glm::vec2& worldPoint) const;

  void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  float drag() const { return drag_; }
  void SetDrag(float linearDamping);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDamping);
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

  // Mass: by default the set `mass` (1), spread over the colliders' shapes for the centre of
  // mass and the inertia; with useAutoMass the colliders' areas times their densities.
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  float mass() const;
  void SetMass(float mass);
  float inertia() const;
  glm::vec2 centerOfMass() const;  // local
  glm::vec2 worldCenterOfMass() const;

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  // The colliders that are shapes of this body now.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

  // The Box2D body while it exists (for tools and benchmarks; game code has no need of it).
  b2Body* body() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1.f;
  bool freezeRotation_ = false;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  bool useAutoMass_ = false;
  float mass_ = 1.f;
  // Velocities given while the body does not exist yet.
  glm::vec2 pendingVelocity_{0.f};
  float pendingAngularVelocity_ = 0.f;

  // World state.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::uint64_t registration_ = 0;  // when it came into the world, among bodies and colliders
  TransformWatch watch_;            // on when the transform changed since the body last caught up
  // The last write-back: the angle it wrote, and whether it turned the transform upright (about
  // z only) to that angle; any later change to the transform clears the latter.
  float writtenAngle_ = 0.f;
  bool wroteUpright_ = false;
  int depth_ = 0;
  // The body written just before this one that a move of it carries along (above it in the
  // hierarchy, or on the same object), and whether the write-back in progress moved this body's
  // transform (a body carried along by one that moved is told of it).
  Rigidbody2D* bodyAbove_ = nullptr;
  bool movedByWrite_ = false;
  inline static std::uint64_t moveRequests_ = 0;  // MovePosition and MoveRotation calls so far
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;
  glm::vec2 moveTarget_{0.f};
  float rotateTarget_ = 0.f;
  glm::vec2 velocityBeforeMove_{0.f};
  float angularVelocityBeforeMove_ = 0.f;
};

}  // namespace engine
