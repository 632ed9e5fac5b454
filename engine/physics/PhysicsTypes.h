#pragma once
// Value types of the 2D physics layer: body types, force modes, joint motors and limits, the
// contact report handed to OnCollision*2D hooks and the result of a ray cast.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: continuous, scaled by the step (newtons). Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

// Discrete: the usual step. Continuous: swept against every other body (no tunnelling).
enum class CollisionDetectionMode2D { Discrete, Continuous };

// The axis along which a capsule's ends are rounded.
enum class CapsuleDirection2D { Vertical, Horizontal };

// A joint motor. Speeds are in degrees per second: the clockwise turn of the joint's own body
// relative to its connected body (so a wheel joint on a wheel rolls towards +x with a positive
// speed). The torque is the most the motor may apply, in newton metres.
struct JointMotor2D {
  float motorSpeed = 0.f;
  float maxMotorTorque = 10000.f;
  friend bool operator==(const JointMotor2D&, const JointMotor2D&) = default;
};

// The spring of a wheel joint along its suspension axis. `angle` is the axis direction in world
// degrees (90 = straight up) at the moment the joint is made.
struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2.f;  // Hz; 0 makes the suspension rigid
  float angle = 90.f;
  friend bool operator==(const JointSuspension2D&, const JointSuspension2D&) = default;
};

// Limits of a hinge joint's angle, in degrees.
struct JointAngleLimits2D {
  float min = 0.f;
  float max = 359.f;
  friend bool operator==(const JointAngleLimits2D&, const JointAngleLimits2D&) = default;
};

struct ContactPoint2D {
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};  // from the other collider towards the receiver's own
  float separation = 0.f;
  float normalImpulse = 0.f;
  float tangentImpulse = 0.f;
};

// What an OnCollision*2D hook receives. `collider` is the other collider, `otherCollider` the
// receiver's own (Unity-like naming). Exit reports carry no contact points.
struct Collision2D {
  static constexpr int kMaxContacts = 8;

  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  glm::vec2 relativeVelocity{0.f};  // the other body's velocity minus the own body's
  int contactCount = 0;
  std::array<ContactPoint2D, kMaxContacts> contacts{};

  GameObject* gameObject() const;  // the other collider's object
  Transform* transform() const;
  const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

// The result of a ray cast; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};
  float distance = 0.f;
  float fraction = 0.f;  // of the cast's length (0 for a ray that starts inside the collider)

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
