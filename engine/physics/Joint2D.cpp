/*
 * Ties a joint component's life to the physics world and decides what each changed setting costs.
 * Enabling registers it with the world, which makes the Box2D joint at once or keeps it waiting
 * until the bodies are there. Anchor changes are normally written into the live joint, while other
 * changes go through Rebuild, which loses the accumulated impulses; setters therefore return early
 * on an equal value.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() = default;

void Joint2D::OnEnable() {
  if (!GetComponent<Rigidbody2D>())
    Log::Error(DisplayText() + ": a joint needs a Rigidbody2D on its own object; it does nothing until one is added");
  Engine::Current().GetSystem<PhysicsWorld>().AddJoint(this);
}

void Joint2D::OnDisable() {
  if (world_) world_->RemoveJoint(this);
}

void Joint2D::Rebuild() {
  // world_ stays set after a disable, but the world ignores unregistered joints, so the new
  // setting waits for the next enable.
  if (world_) world_->RebuildJoint(this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  if (body == connectedBody_.get()) return;
  connectedBody_ = Ref<Rigidbody2D>(body);
  Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
  if (on == enableCollision_) return;
  // Box2D reads this flag only from the joint definition, so a live joint has to be made again.
  enableCollision_ = on;
  Rebuild();
}

void Joint2D::SetAnchor(const glm::vec2& anchor) {
  if (anchor == anchor_) return;
  anchor_ = anchor;
  // An automatic connected anchor moves with it: the joint is made again around it.
  if (autoConfigure_) Rebuild();
  else if (joint_) PushAnchors();
}

void Joint2D::SetConnectedAnchor(const glm::vec2& anchor) {
  if (anchor == connectedAnchor_) return;
  connectedAnchor_ = anchor;
  if (joint_) PushAnchors();
}

}  // namespace engine
