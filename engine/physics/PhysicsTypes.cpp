/*
 * Resolves the objects behind a contact or ray hit through its collider, giving null without one,
 * so the result of a missed cast can be queried directly.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? &collider->transform() : nullptr; }

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
