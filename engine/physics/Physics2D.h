#pragma once
// Game code's way into the 2D physics world of the running engine: gravity, the layer
// collision matrix, ray casts, and stepping by hand.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static PhysicsWorld& World();

  static glm::vec2 gravity();  // (0, -9.81) at first
  static void SetGravity(const glm::vec2& g);
  static int velocityIterations();
  static void SetVelocityIterations(int n);
  static int positionIterations();
  static void SetPositionIterations(int n);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool on);
  // While on (the default) the world steps in every physics step of the frame loop.
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);

  // The collision matrix: layers that do not meet neither collide nor trigger.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static std::uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, std::uint32_t mask);

  // The first collider along a ray (direction need not be of unit length), or a hit that
  // reads false. Distances are in world units.
  static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance = kInfinity,
                              std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                              float distance = kInfinity,
                                              std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);

  // One physics step of dt seconds outside the frame loop (tools, tests, benchmarks).
  static void Simulate(float dt);
  // Bodies and shapes catch up with transforms moved since the last step.
  static void SyncTransforms();
};

}  // namespace engine
