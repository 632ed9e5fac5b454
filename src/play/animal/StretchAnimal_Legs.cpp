/*
 * Poses the legs from the owner's length, angle and facing. Below the limit OnRefreshLooks turns
 * the front looks, while LateUpdate pins the hinged bodies to their leg points and lets them
 * swing. While a held animal is past limitMax, OnRefreshLooks returns early and LateUpdate alone
 * turns the looks, so the two don't overwrite each other's rotation.
 */
#include "src/play/animal/StretchAnimal_Legs.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/play/animal/StretchAnimal.h"

namespace ZEB {
namespace {

float Lerp01(float a, float b, float t) { return glm::mix(a, b, std::clamp(t, 0.f, 1.f)); }
glm::quat LegRotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

}  // namespace

float StretchAnimal_FrontLeg::GetDegreeZ() const {
  const StretchAnimal* o = owner();
  if (!o) return 0;
  const float stretch = Lerp01(0, widthAMax, o->widthRatio());
  if (o->Angle() > 180) return stretch;
  // With the default fields, a widthRatio of 0.5 gives a stretch of -14.4 and a vAngleRatio of 0.5
  // adds -36.795, so the legs turn to -51.195 degrees. Above 180 degrees only the -14.4 remains.
  return Lerp01(angleAMin, angleAMax, o->vAngleRatio()) + stretch;
}

bool StretchAnimal_FrontLeg::AtLimit() const {
  const StretchAnimal* o = owner();
  return o && o->IsHolding() && o->widthRatio() > o->limitMax;
}

void StretchAnimal_FrontLeg::Awake() {
  rdOrigin.clear();
  // A null body still gets an identity entry, so rdOrigin keeps the same indexes as rigidbody2Ds.
  for (const auto& body : rigidbody2Ds)
    rdOrigin.push_back(body ? body->transform().localRotation() : glm::quat(1, 0, 0, 0));
}

void StretchAnimal_FrontLeg::OnRefreshLooks() {
  if (AtLimit()) return;
  const glm::quat q = lookTurn_.Of(GetDegreeZ(), LegRotationZ);
  for (const auto& look : looks)
    if (look) look->SetLocalRotation(q);
}

void StretchAnimal_FrontLeg::LateUpdate() {
  const StretchAnimal* o = owner();
  if (!o) return;
  // The three lists are matched by index, so the shortest one sets how many legs are handled.
  const std::size_t n = std::min({rigidbody2Ds.size(), legPoints.size(), hingeJoint2Ds.size()});
  for (std::size_t k = 0; k < n; ++k) {
    if (!rigidbody2Ds[k] || !legPoints[k] || !hingeJoint2Ds[k]) continue;
    const glm::vec3 p = legPoints[k]->position() + glm::vec3(hingeJoint2Ds[k]->anchor(), 0);
    rigidbody2Ds[k]->SetPosition({p.x, p.y});
  }
  if (!AtLimit()) {
    // The legs hang and swing on their hinges.
    for (std::size_t k = 0; k < n; ++k) {
      if (!rigidbody2Ds[k] || !legPoints[k] || !hingeJoint2Ds[k]) continue;
      if (!rigidbody2Ds[k]->simulated()) rigidbody2Ds[k]->SetSimulated(true);
      const glm::vec3 d = legPoints[k]->position() - o->transform().position();
      hingeJoint2Ds[k]->SetConnectedAnchor({d.x, d.y});
    }
    maxLapse = 0;
    return;
  }
  // At the limit the legs freeze and paddle.
  for (std::size_t k = 0; k < n; ++k) {
    if (!rigidbody2Ds[k] || !legPoints[k] || !hingeJoint2Ds[k]) continue;
    // A body that is already frozen is skipped, so the return to its Awake rotation happens once,
    // on entering the limit.
    if (!rigidbody2Ds[k]->simulated()) continue;
    rigidbody2Ds[k]->SetSimulated(false);
    if (k < rdOrigin.size()) rigidbody2Ds[k]->transform().SetLocalRotation(rdOrigin[k]);
    const glm::vec2 anchor = hingeJoint2Ds[k]->anchor();
    hingeJoint2Ds[k]->transform().SetPosition(legPoints[k]->position() - glm::vec3(anchor, 0));
  }
  maxLapse += engine::Time::deltaTime();
  for (const auto& look : looks) {
    if (intervalMaxSin != 0 && look) {
      const float deg = swingBaseSin + swingMaxSin * std::sin(glm::two_pi<float>() * maxLapse / intervalMaxSin);
      look->SetLocalRotation(LegRotationZ(deg));
    }
    // Half a period between neighbouring looks makes them swing in opposite directions: with a
    // base of 0 and a swing of 10, one is at 10 degrees while the next is at -10. With two looks
    // the shifts add one whole period per frame, which leaves the sine unchanged.
    maxLapse += intervalMaxSin / 2;
  }
}

void StretchAnimal_BackLeg::Start() {
  if (leg) z = leg->localPosition().z;
  zRecorded_ = true;
}

void StretchAnimal_BackLeg::RefreshLooks() {
  const StretchAnimal* o = owner();
  if (!leg || !o) return;
  glm::vec3 s = leg->localScale();
  s.x = o->IsRight() ? 1.f : -1.f;
  leg->SetLocalScale(s);
  if (o->capsuleCollider) leg->SetPosition(o->capsuleCollider->transform().position());
  if (!zRecorded_) return;  // turned before its first frame: the leg keeps the depth it was given
  // SetPosition above can change the leg's depth too, so the recorded local z is put back last.
  glm::vec3 p = leg->localPosition();
  p.z = z;
  leg->SetLocalPosition(p);
}

}  // namespace ZEB
