#pragma once
// The base of the 2D colliders: a shape of the nearest rigid body on its object or its parents
// (or, without one, of a static body of its own at the object's pose). A trigger collider
// reports overlaps (OnTrigger*2D); a solid one collides and reports contacts (OnCollision*2D).
//
// Size, offset and the pose of the collider's object relative to its body may change at any
// time: the Box2D shapes are rewritten in place before the next step, so contacts survive the
// change (no exit and enter while a body stands on a shape being re-shaped) and nothing is
// allocated in the steady state.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A 2D affine map: x' = c0 * x + c1 * y + t.
struct Affine2D {
  glm::vec2 c0{1.f, 0.f};
  glm::vec2 c1{0.f, 1.f};
  glm::vec2 t{0.f, 0.f};

  glm::vec2 Apply(const glm::vec2& p) const { return c0 * p.x + c1 * p.y + t; }
  glm::vec2 ApplyLinear(const glm::vec2& v) const { return c0 * v.x + c1 * v.y; }
  float Determinant() const { return c0.x * c1.y - c1.x * c0.y; }
  friend bool operator==(const Affine2D&, const Affine2D&) = default;
};

class Collider2D : public Component {
 public:
  static constexpr int kMaxShapes = 3;  // a capsule is a box and two circles

  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  const glm::vec2& offset() const { return offset_; }
  void SetOffset(const glm::vec2& offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  // Used for the body's mass only when the body has useAutoMass.
  float density() const { return density_; }
  void SetDensity(float density);

  // The rigid body this collider belongs to: the nearest enabled one on its object or its
  // parents; none for a collider of the static scenery.
  Rigidbody2D* attachedRigidbody() const;

  // True while this collider and `other` touch (or overlap, for triggers).
  bool IsTouching(const Collider2D* other) const;
  // Whether a world point lies inside the collider (false while it is not in the world).
  bool OverlapPoint(const glm::vec2& worldPoint) const;

  // The Box2D fixtures that make the collider now (none while it is not in the world).
  int fixtureCount() const { return fixtureCount_; }
  b2Fixture* fixture(int index) const { return fixtures_[static_cast<std::size_t>(index)]; }
  // The collider a Box2D fixture was made for.
  static Collider2D* OfFixture(b2Fixture* f);

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the setters of the subclasses: the shapes are rewritten before the next step
  // (or query).
  void ShapeChanged();

  // The subclass's shapes, in a fixed number and of fixed types, written from its settings
  // mapped into the body's frame by `toBody` (the collider object's frame, its scale included).
  virtual int ShapeCount() const = 0;
  virtual bool ShapeIsCircle(int index) const = 0;
  virtual void WriteShapes(const Affine2D& toBody, b2Shape* const* shapes) const = 0;
  // A factor on the density of a shape (the caps of a capsule overlap its middle box).
  virtual float DensityScale(int /*index*/) const { return 1.f; }

 private:
  friend class PhysicsWorld;
  friend class ContactReporter;
  bool ColliderOwns(b2Contact* contact) const;

  friend class LayerFilter;

  bool isTrigger_ = false;
  glm::vec2 offset_{0.f};
  float friction_ = 0.4f;
  float bounciness_ = 0.f;
  float density_ = 1.f;

  // World state.
  PhysicsWorld* world_ = nullptr;
  std::uint32_t serial_ = 0;  // stable id of this collider in the world (registration order)
  bool registered_ = false;   // enabled and known to the world
  bool pending_ = false;      // waits for its body to be chosen
  bool shapeDirty_ = false;
  b2Body* body_ = nullptr;            // the body its fixtures are on
  Rigidbody2D* rigidbody_ = nullptr;  // that body's component; null for an own static body
  bool ownBody_ = false;
  std::array<b2Fixture*, kMaxShapes> fixtures_{};
  int fixtureCount_ = 0;
  Affine2D toBody_;
  std::uint64_t registration_ = 0;  // when it came into the world, among bodies and colliders
  TransformWatch watch_;            // on when the transform changed since the shapes caught up
  int layer_ = 0;                   // the object's layer the fixtures were filtered with
  // Which stays the objects its reports go to may take, as of the counts in `stayTakersSeen_`
  // (0: not yet looked): its own object's, and its body's object's when that is another one;
  // see ContactReporter::StayTakers.
  std::uint8_t stayTakers_ = 0;
  std::uint8_t bodyStayTakers_ = 0;
  std::uint64_t stayTakersSeen_ = 0;
};

}  // namespace engine
