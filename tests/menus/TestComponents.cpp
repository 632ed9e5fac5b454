/*
 * Each frame the movers' shared Update turns elapsed time into a ratio from 0 to 1 and hands it to
 * the subclass's Tick. One subclass maps it to a deform factor, another to a point between two
 * transforms. The logging component stands apart from them.
 */
#include "tests/menus/TestComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ZEB {

// SetFactor scales from this rest scale, so repeated calls don't compound.
void MeshDeformer::Awake() { rest_ = transform().localScale(); }

glm::vec3 MeshDeformer::ScaleFor(float f) const {
  // Width times k and height over k keep the area: squash 0.35 at factor 1 gives 1.35 and about
  // 0.74.
  const float k = 1.f + squash * std::clamp(f, -1.f, 1.f);
  return {rest_.x * k, rest_.y / k, rest_.z};
}

void MeshDeformer::SetFactor(float f) {
  factor_ = std::clamp(f, -1.f, 1.f);
  transform().SetLocalScale(ScaleFor(factor_));
  transform().SetLocalEulerAngles({0, 0, AngleFor(factor_)});
}

float ED_AutoMoveTest::Triangle(float lapse, float interval) {
  if (interval <= 0) return 0;
  // With interval 2, lapse 3 gives p = 3 and returns 1, on the way back.
  const float p = std::fmod(lapse, 2 * interval);
  return p <= interval ? p : 2 * interval - p;
}

void ED_AutoMoveTest::Update() {
  if (isEditing && !IsActiveOnEditor()) {
    Tick(1);
    return;
  }
  lapse += engine::Time::deltaTime();
  const float interval = Interval();
  Tick(interval > 0 ? Triangle(lapse, interval) / interval : 1);
}

void ED_DeformTest::Tick(float ratio) {
  if (!looked_) {
    // Set before the search, so a failed one isn't repeated every frame.
    looked_ = true;
    for (const auto& c : gameObject().components())
      if (auto* d = dynamic_cast<IDeformable*>(c.get())) {
        _deformable = d;
        break;
      }
  }
  if (_deformable) _deformable->SetFactor((ratio - 0.5f) * 2);
}

float ED_PingPongRouteTest::Interval() const {
  // Zero makes Update tick with 1, which places the object at the end point.
  if (!start || !end || speed <= 0) return 0;
  return glm::distance(start->position(), end->position()) / speed;
}

void ED_PingPongRouteTest::Tick(float ratio) {
  if (!start || !end) return;
  transform().SetPosition(start->position() + (end->position() - start->position()) * ratio);
}

engine::GameObject* TEST::Generate() {
  if (copyBuilder) return copyBuilder();
  engine::GameObject* copy = engine::CreateGameObject(gameObject().name());
  copy->AddComponent<TEST>();
  return copy;
}

void TEST::Awake() { engine::Log::Info(gameObject().name() + " : Awake"); }
void TEST::OnEnable() { engine::Log::Info(gameObject().name() + " : OnEnable"); }
void TEST::Start() { engine::Log::Info(gameObject().name() + " : Start"); }

}  // namespace ZEB
