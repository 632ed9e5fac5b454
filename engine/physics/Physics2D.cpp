/*
 * Static front door that forwards to the PhysicsWorld of the current engine, looked up anew on
 * each call, and holds no state of its own. The iteration setters check their range here; layer
 * and ray arguments are checked by the world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& Physics2D::World() { return Engine::Current().GetSystem<PhysicsWorld>(); }

glm::vec2 Physics2D::gravity() { return World().gravity(); }
// The world also wakes its bodies, as sleeping ones would not react to the new pull.
void Physics2D::SetGravity(const glm::vec2& g) { World().SetGravity(g); }

int Physics2D::velocityIterations() { return World().velocityIterations; }
void Physics2D::SetVelocityIterations(int n) {
  if (n < 1) {
    Log::Error("Physics2D.velocityIterations must be at least 1, not " + std::to_string(n));
    return;
  }
  World().velocityIterations = n;
}
int Physics2D::positionIterations() { return World().positionIterations; }
void Physics2D::SetPositionIterations(int n) {
  if (n < 1) {
    Log::Error("Physics2D.positionIterations must be at least 1, not " + std::to_string(n));
    return;
  }
  World().positionIterations = n;
}

bool Physics2D::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { World().queriesHitTriggers = on; }
bool Physics2D::queriesStartInColliders() { return World().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool on) { World().queriesStartInColliders = on; }
bool Physics2D::autoSimulation() { return World().autoSimulation; }
void Physics2D::SetAutoSimulation(bool on) { World().autoSimulation = on; }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The matrix stays symmetric: ignoring 4 and 5 clears bit 5 in row 4 and bit 4 in row 5.
  // Existing contacts are filtered again at the next flush.
  World().IgnoreLayerCollision(layer1, layer2, ignore);
}
// A layer outside 0..31 collides with nothing, so it reads as ignored.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return !World().LayersCollide(layer1, layer2); }
std::uint32_t Physics2D::GetLayerCollisionMask(int layer) { return World().LayerCollisionMask(layer); }
void Physics2D::SetLayerCollisionMask(int layer, std::uint32_t mask) { World().SetLayerCollisionMask(layer, mask); }

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                std::uint32_t layerMask) {
  // A cast flushes pending changes but does not run SyncTransforms; call that first if transforms
  // moved since the last step. The ray is cut at 100000 units, which also makes the infinite
  // default usable.
  return World().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                                std::uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  World().RaycastAll(origin, direction, distance, layerMask, hits);
  return hits;
}

// Steps even while autoSimulation is off, since only the frame loop's FixedStep looks at it; a dt
// of zero or less does nothing.
void Physics2D::Simulate(float dt) { World().Step(dt); }
void Physics2D::SyncTransforms() {
  PhysicsWorld& w = World();
  // The first flush gives waiting colliders their bodies and fixtures, the sync then marks shapes
  // whose frame changed, and the second flush rewrites those shapes.
  w.Flush();
  w.SyncTransforms();
  w.Flush();
}

}  // namespace engine
