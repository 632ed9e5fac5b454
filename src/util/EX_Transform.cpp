/*
 * Edits transforms by reading a whole vector, changing what is asked and writing the whole vector
 * back. The single-axis setters share With, the Add methods build on those setters, and the two
 * interpolations share Lerp. World scale is the exception: it is converted to a local scale
 * through the parent.
 */
#include "src/util/EX_Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace ZEB {
namespace {

// Works on its own copy, so the caller's vector is untouched. The axis must be 0, 1 or 2 for x, y
// or z: (1, 2, 3) with axis 1 and value 9 gives (1, 9, 3).
glm::vec3 With(glm::vec3 v, int axis, float value) {
  v[axis] = value;
  return v;
}

// Does not clamp t; callers do that first. From 2 to 10 at 0.25 gives 4.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

}  // namespace

void EX_Transform::SetLocalX(engine::Transform& t, float v) { t.SetLocalPosition(With(t.localPosition(), 0, v)); }
void EX_Transform::SetLocalY(engine::Transform& t, float v) { t.SetLocalPosition(With(t.localPosition(), 1, v)); }
void EX_Transform::SetLocalZ(engine::Transform& t, float v) { t.SetLocalPosition(With(t.localPosition(), 2, v)); }
// The global setters hold the other two world coordinates, so under a rotated parent several local
// coordinates may change.
void EX_Transform::SetGlobalX(engine::Transform& t, float v) { t.SetPosition(With(t.position(), 0, v)); }
void EX_Transform::SetGlobalY(engine::Transform& t, float v) { t.SetPosition(With(t.position(), 1, v)); }
void EX_Transform::SetGlobalZ(engine::Transform& t, float v) { t.SetPosition(With(t.position(), 2, v)); }
void EX_Transform::SetLocalScaleX(engine::Transform& t, float v) { t.SetLocalScale(With(t.localScale(), 0, v)); }
void EX_Transform::SetLocalScaleY(engine::Transform& t, float v) { t.SetLocalScale(With(t.localScale(), 1, v)); }
void EX_Transform::SetLocalScaleZ(engine::Transform& t, float v) { t.SetLocalScale(With(t.localScale(), 2, v)); }
void EX_Transform::SetEulerX(engine::Transform& t, float d) { t.SetLocalEulerAngles(With(t.localEulerAngles(), 0, d)); }
void EX_Transform::SetEulerY(engine::Transform& t, float d) { t.SetLocalEulerAngles(With(t.localEulerAngles(), 1, d)); }
void EX_Transform::SetEulerZ(engine::Transform& t, float d) { t.SetLocalEulerAngles(With(t.localEulerAngles(), 2, d)); }
void EX_Transform::AddX(engine::Transform& t, float v) { SetLocalX(t, t.localPosition().x + v); }
void EX_Transform::AddY(engine::Transform& t, float v) { SetLocalY(t, t.localPosition().y + v); }
void EX_Transform::AddZ(engine::Transform& t, float v) { SetLocalZ(t, t.localPosition().z + v); }
// Adds to the angle as read back from the transform, not to a separately kept running total.
void EX_Transform::AddDegX(engine::Transform& t, float d) { SetEulerX(t, t.localEulerAngles().x + d); }
void EX_Transform::AddDegY(engine::Transform& t, float d) { SetEulerY(t, t.localEulerAngles().y + d); }
void EX_Transform::AddDegZ(engine::Transform& t, float d) { SetEulerZ(t, t.localEulerAngles().z + d); }

void EX_Transform::SetLayerRecursively(engine::Transform* t, int layer) {
  // Ends this branch only; the siblings of a missing or dead child are still visited.
  if (t == nullptr || !t->IsAlive()) return;
  t->gameObject().SetLayer(layer);
  for (engine::Transform* child : t->children()) SetLayerRecursively(child, layer);
}

void EX_Transform::LocalLerp(engine::Transform& target, const engine::Transform& a, const engine::Transform& b,
                             float ratio, bool position, bool rotation, bool scale) {
  const float r = std::clamp(ratio, 0.f, 1.f);
  if (position) target.SetLocalPosition(Lerp(a.localPosition(), b.localPosition(), r));
  // Angles are blended as plain numbers: 350 to 10 at ratio 0.5 gives 180, not the short way
  // through 0.
  if (rotation) target.SetLocalEulerAngles(Lerp(a.localEulerAngles(), b.localEulerAngles(), r));
  if (scale) target.SetLocalScale(Lerp(a.localScale(), b.localScale(), r));
}

void EX_Transform::WorldLerp(engine::Transform& target, const engine::Transform& a, const engine::Transform& b,
                             float ratio, bool position, bool rotation, bool scale) {
  const float r = std::clamp(ratio, 0.f, 1.f);
  if (position) target.SetPosition(Lerp(a.position(), b.position(), r));
  if (rotation) target.SetEulerAngles(Lerp(a.eulerAngles(), b.eulerAngles(), r));
  // The blended value is a world scale, so it must pass through SetWorldScale rather than be
  // written as a local one.
  if (scale) SetWorldScale(target, Lerp(a.lossyScale(), b.lossyScale(), r));
}

void EX_Transform::SetWorldScale(engine::Transform& t, const glm::vec3& worldScale) {
  // Divided by the parent's world scale, so the result holds whatever the local scale was.
  const glm::vec3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : glm::vec3(1.f);
  // A world scale of 6 under a parent of scale 2 needs a local scale of 3. Each component of the
  // parent's scale must be nonzero, as it is a divisor; a root object divides by 1.
  t.SetLocalScale(worldScale / parentScale);
}

}  // namespace ZEB
