#include "src/util/UtilObject.h"

#include "src/math/EX_Rect.h"
#include "src/math/EX_Vector.h"

namespace KW {
namespace {

bool HostActive(const engine::Component* host) {
  return host != nullptr && host->IsAlive() && host->gameObject().activeInHierarchy();
}

engine::Routine ErWaitThenCall(UtilObject::Wait wait, UtilObject::Action action) {
  co_await wait;
  if (action) action();
}

engine::Routine ErFramesThenCall(int frames, UtilObject::Action action) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  if (action) action();
}

engine::Routine ErUntilThenCall(std::function<bool()> func, UtilObject::Action endAction) {
  if (func) co_await engine::Until(func);
  if (endAction) endAction();
}

std::optional<engine::RoutineHandle> StartOn(engine::Component* host, engine::Routine routine) {
  if (!HostActive(host)) return std::nullopt;
  return host->StartRoutine(std::move(routine));
}

engine::Transform* TransformOf(engine::GameObject* object) {
  return object != nullptr && object->IsAlive() ? &object->transform() : nullptr;
}

engine::Transform* TransformOf(engine::Component* component) {
  return component != nullptr && component->IsAlive() ? &component->transform() : nullptr;
}

void Reparent(engine::Transform* child, engine::Transform* parent, bool worldPositionStays) {
  if (child != nullptr) child->SetParent(parent, worldPositionStays);
}

}  // namespace

std::optional<engine::RoutineHandle> UtilObject::DelayCall(engine::Component* host, float delaySec, Action action) {
  if (!HostActive(host)) return std::nullopt;
  if (delaySec <= 0.f) {
    if (action) action();
    return std::nullopt;
  }
  return host->StartRoutine(DelayCall(delaySec, std::move(action)));
}

std::optional<engine::RoutineHandle> UtilObject::DelayCall(engine::Component* host, Wait wait, Action action) {
  return StartOn(host, DelayCall(std::move(wait), std::move(action)));
}

std::optional<engine::RoutineHandle> UtilObject::DelayCall_1F(engine::Component* host, Action action) {
  return StartOn(host, DelayCall_1F(std::move(action)));
}

std::optional<engine::RoutineHandle> UtilObject::DelayCall_2F(engine::Component* host, Action action) {
  return StartOn(host, DelayCall_2F(std::move(action)));
}

engine::Routine UtilObject::DelayCall(float delaySec, Action action) {
  return ErWaitThenCall(engine::WaitSeconds(delaySec), std::move(action));
}

engine::Routine UtilObject::DelayCall(Wait wait, Action action) {
  return ErWaitThenCall(std::move(wait), std::move(action));
}

engine::Routine UtilObject::DelayCall_1F(Action action) { return ErFramesThenCall(1, std::move(action)); }
engine::Routine UtilObject::DelayCall_2F(Action action) { return ErFramesThenCall(2, std::move(action)); }

engine::Routine UtilObject::ErRealtimeDelayCall(float delaySec, Action action) {
  return ErWaitThenCall(engine::WaitRealSeconds(delaySec), std::move(action));
}

engine::Routine UtilObject::WaitUntil(std::function<bool()> func, Action endAction) {
  return ErUntilThenCall(std::move(func), std::move(endAction));
}

std::optional<engine::RoutineHandle> UtilObject::WaitUntil(engine::Component* host, std::function<bool()> func,
                                                           Action endAction) {
  return StartOn(host, WaitUntil(std::move(func), std::move(endAction)));
}

std::optional<engine::RoutineHandle> UtilObject::WaitUntil(engine::Component* host, Action whileAction,
                                                           std::function<bool()> func, Action endAction) {
  std::function<bool()> condition;
  if (func) {
    condition = [whileAction = std::move(whileAction), func = std::move(func)] {
      if (whileAction) whileAction();
      return func();
    };
  }
  return WaitUntil(host, std::move(condition), std::move(endAction));
}

void UtilObject::DestroyInstance(engine::Component* component) {
  if (component != nullptr && component->IsAlive()) engine::Destroy(&component->gameObject());
}

void UtilObject::DestroyComponent(engine::Component* component) { engine::Destroy(component); }

engine::GameObject* UtilObject::GetParent(const engine::GameObject* object) {
  if (object == nullptr || !object->IsAlive()) return nullptr;
  engine::Transform* parent = object->transform().parent();
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

engine::GameObject* UtilObject::GetParent(const engine::Component* component) {
  return component != nullptr && component->IsAlive() ? GetParent(&component->gameObject()) : nullptr;
}

void UtilObject::SetParent(engine::GameObject* child, bool worldPositionStays) {
  Reparent(TransformOf(child), nullptr, worldPositionStays);
}
void UtilObject::SetParent(engine::Component* child, bool worldPositionStays) {
  Reparent(TransformOf(child), nullptr, worldPositionStays);
}
void UtilObject::SetParent(engine::GameObject* child, engine::GameObject* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}
void UtilObject::SetParent(engine::Component* child, engine::Component* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}
void UtilObject::SetParent(engine::GameObject* child, engine::Component* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}
void UtilObject::SetParent(engine::Component* child, engine::GameObject* parent, bool worldPositionStays) {
  Reparent(TransformOf(child), TransformOf(parent), worldPositionStays);
}

void UtilObject::SetEnable(engine::Component* behaviour, bool enabled) {
  if (behaviour != nullptr && behaviour->IsAlive()) behaviour->SetEnabled(enabled);
}

bool UtilObject::IsActive(const engine::Component* behaviour) {
  return behaviour != nullptr && behaviour->IsAlive() && behaviour->gameObject().activeInHierarchy();
}

bool UtilObject::GetActive(const engine::GameObject* object) {
  return object != nullptr && object->IsAlive() && object->activeInHierarchy();
}

void UtilObject::SetActive(engine::Component* behaviour, bool flg) {
  if (behaviour == nullptr || !behaviour->IsAlive()) return;
  if (behaviour->gameObject().activeSelf() != flg) behaviour->gameObject().SetActive(flg);
}

glm::vec3 UtilObject::RotateTo(const glm::vec3& v, const glm::vec3& front) { return ZEB::EX_Vector::RotateTo(v, front); }

glm::vec3 UtilObject::RotateTo(const glm::vec3& v, const glm::vec3& from, const glm::vec3& to) {
  return ZEB::EX_Vector::RotateTo(v, from, to);
}

glm::vec2 UtilObject::RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng) {
  return ZEB::EX_Rect::RandomPoint(rect, rng);
}

glm::vec2 UtilObject::RandomPoint_PivotCenter(const engine::RectF& rect, engine::RandomEngine& rng) {
  return ZEB::EX_Rect::RandomPoint_PivotCenter(rect, rng);
}

}  // namespace KW
