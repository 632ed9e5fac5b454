/*
 * Carries out small chores on scene objects, checking in nearly every one that the target exists
 * and is alive before touching it. The parenting overloads differ only in argument types: each
 * turns its arguments into transforms with TransformOf and leaves the move to Reparent. Chores
 * given a missing or destroyed target mostly do nothing or answer null or false; SetEnable reports
 * it and IsDone answers true.
 */
#include "src/util/ObjectChores.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "src/framework/log/Assert.h"

namespace KW::detail {
namespace {

engine::Transform* TransformOf(engine::GameObject* object) {
  return object != nullptr && object->IsAlive() ? &object->transform() : nullptr;
}

engine::Transform* TransformOf(engine::Component* component) {
  return component != nullptr && component->IsAlive() ? &component->transform() : nullptr;
}

// A null child is ignored, but a null parent is passed on and means the scene root. As TransformOf
// gives null for a destroyed parent too, a child given one also goes to the root.
void Reparent(engine::Transform* child, engine::Transform* parent, bool worldPositionStays) {
  if (child != nullptr) child->SetParent(parent, worldPositionStays);
}

// Renderers, colliders and behaviours are switched by their enabled flag; a rigid body (its
// switch is `simulated`) and a UI layout are placements or bodies, not behaviours.
bool HasEnabledSwitch(const engine::Component& c) {
  return dynamic_cast<const engine::Rigidbody2D*>(&c) == nullptr &&
         dynamic_cast<const engine::ui::RectTransform*>(&c) == nullptr;
}

}  // namespace

void ObjectChores::DestroyInstance(engine::Component* component) {
  // The check is needed here because the component is dereferenced to reach its object; the
  // component alone is not what gets destroyed.
  if (component != nullptr && component->IsAlive()) engine::Destroy(&component->gameObject());
}

void ObjectChores::DestroyComponent(engine::Component* component) { engine::Destroy(component); }

engine::GameObject* ObjectChores::GetParent(const engine::GameObject* object) {
  if (object == nullptr || !object->IsAlive()) return nullptr;
  engine::Transform* parent = object->transform().parent();
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

engine::GameObject* ObjectChores::GetParent(const engine::Component* component) {
  return component != nullptr && component->IsAlive() ? GetParent(&component->gameObject()) : nullptr;
}

void ObjectChores::SetParent(engine::GameObject* child, bool worldPositionStays) {
  Reparent(TransformOf(child), nullptr, worldPositionStays);
}
void ObjectChores::SetParent(engine::Component* child, bool worldPositionStays) {
  Reparent(TransformOf(child), nullptr, worldPositionStays);
}
void ObjectChores::SetParent(engine::GameObject* child, engine::GameObject* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}
void ObjectChores::SetParent(engine::Component* child, engine::Component* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}
void ObjectChores::SetParent(engine::GameObject* child, engine::Component* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}
void ObjectChores::SetParent(engine::Component* child, engine::GameObject* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}

void ObjectChores::SetEnable(engine::Component* component, bool enabled) {
  // The templated SetEnable arrives here with null when the object has no component of the
  // requested type, so a failed lookup is reported as well.
  if (component == nullptr || !component->IsAlive() || !HasEnabledSwitch(*component)) {
    Assert::UnReachable();
    return;
  }
  component->SetEnabled(enabled);
}

bool ObjectChores::IsActive(const engine::Component* behaviour) {
  // Asks about the object's place in the hierarchy, not the component's enabled flag: a component
  // switched off by SetEnable can still count as active.
  return behaviour != nullptr && behaviour->IsAlive() && behaviour->gameObject().activeInHierarchy();
}

bool ObjectChores::GetActive(const engine::GameObject* object) {
  return object != nullptr && object->IsAlive() && object->activeInHierarchy();
}

void ObjectChores::SetActive(engine::Component* behaviour, bool flg) {
  if (behaviour == nullptr || !behaviour->IsAlive()) return;
  // Compares the object's own flag, which an inactive parent does not change. Under such a parent,
  // SetActive(true) on an object whose flag is already true does nothing, and IsActive still
  // answers false.
  if (behaviour->gameObject().activeSelf() != flg) behaviour->gameObject().SetActive(flg);
}

bool ObjectChores::IsDone(const engine::PlayableDirector* director) {
  if (director == nullptr || !director->IsAlive()) return true;
  const bool paused = director->state() == engine::PlayState::Paused;
  // Under Hold the clock counts as well as the state: at time 2 of duration 2 the answer is true
  // even if the director is not paused. In the other modes that same moment gives false until the
  // state is Paused.
  if (director->extrapolationMode == engine::DirectorWrapMode::Hold)
    return director->time() >= director->duration() || paused;
  return paused;
}

void ObjectChores::SetAlpha(engine::ui::Graphic* image, float alpha) {
  if (image != nullptr && image->IsAlive()) image->SetAlpha(alpha);
}

void ObjectChores::SetColor(engine::ui::Graphic* image, float rgb, float alpha) {
  // One value fills all three channels, so the image's former hue is lost, unlike with SetAlpha.
  if (image != nullptr && image->IsAlive()) image->SetColor(engine::Color(rgb, rgb, rgb, alpha));
}

}  // namespace KW::detail
