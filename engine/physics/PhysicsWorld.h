#pragma once
// The one 2D physics world of the engine, shared by every loaded scene: an engine system that
// runs a whole physics step after the components' FixedUpdate hooks:
//   1. pending work: colliders that need a body, rewritten shapes, new joints, layer changes;
//   2. transforms moved by game code move their bodies (and re-shape child colliders);
//   3. the Box2D step;
//   4. bodies write their poses to their transforms (parents before children);
//   5. contact reports: enters and exits in the order they happened, then one stay per pair.
// Game code reaches it through Physics2D and the components; nothing here is thread-safe.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  int Order() const override { return -100; }  // physics first among the systems
  void FixedStep(float dt) override;

  // One whole step of `dt` seconds (what FixedStep runs while autoSimulation is on).
  void Step(float dt);
  // Pending attachments, shapes, joints and layer changes (queries do this first).
  void Flush();
  // Bodies and shapes catch up with transforms moved since the last step.
  void SyncTransforms();

  // Settings.
  glm::vec2 gravity() const;
  void SetGravity(const glm::vec2& g);
  int velocityIterations = 8;
  int positionIterations = 3;
  bool autoSimulation = true;           // FixedStep steps the world
  bool queriesHitTriggers = true;       // ray casts see trigger colliders
  bool queriesStartInColliders = true;  // a ray that starts inside a collider hits it at once

  // Which layers meet which: bit b of mask(a) set = layer a collides with (and triggers) b.
  // Kept symmetric. Every layer meets every layer at first.
  std::uint32_t LayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, std::uint32_t mask);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;

  // Queries over the colliders in the world.
  RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, std::uint32_t layerMask);
  // Every collider along the ray, nearest first; returns the number of hits written to `out`
  // (which is cleared first).
  int RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance, std::uint32_t layerMask,
                 std::vector<RaycastHit2D>& out);

  std::uint64_t stepCount() const { return stepCount_; }
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;
  std::size_t touchingPairCount() const;
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;

  // The Box2D world (for tools, tests and benchmarks).
  b2World& world();
  // A static body at the origin that joints without a connected body hold on to.
  b2Body* groundBody();

  // ---- used by the components ----
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void RebuildCollider(Collider2D* c);  // the fixtures are made anew (trigger flag changed)
  void MarkShapeDirty(Collider2D* c);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  void RebuildJoint(Joint2D* j);
  // Delivers exits caused by a change outside the step (a body stopped simulating, say).
  void DeliverPendingReports();
  bool stepping() const { return stepping_; }

  struct State;

 private:
  void SyncBody(Rigidbody2D* rb);
  void Attach(Collider2D* c);
  void Detach(Collider2D* c);
  void CreateFixtures(Collider2D* c);
  void RewriteShapes(Collider2D* c);
  void TryCreateJoint(Joint2D* j);
  void RemoveDead();
  void WriteBack();
  void ApplyMoves(float dt);
  void EndMoves();

  std::unique_ptr<State> s_;
  std::uint64_t stepCount_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
