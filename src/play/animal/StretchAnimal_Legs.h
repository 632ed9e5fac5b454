#pragma once
// The stretch animal's legs. The front legs take their angle from the body's angle and length
// and hang on physics hinges; at the stretch limit, while the player pulls, they freeze and
// paddle in a sine swing. The hind leg stays at the pivot and mirrors with the facing.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/LastResult.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/framework/ownership/AssistantComponent.h"

namespace engine {
class Rigidbody2D;
class HingeJoint2D;
}  // namespace engine

namespace ZEB {

class StretchAnimal;

class StretchAnimal_FrontLeg : public AssistantComponent<StretchAnimal> {
 public:
  std::vector<engine::Ref<engine::Transform>> looks;
  std::vector<engine::Ref<engine::Rigidbody2D>> rigidbody2Ds;
  std::vector<engine::Ref<engine::Transform>> legPoints;
  std::vector<engine::Ref<engine::HingeJoint2D>> hingeJoint2Ds;
  std::vector<glm::quat> rdOrigin;
  float angleAMin = -15.29f;
  float angleAMax = -58.3f;
  float widthAMax = -28.8f;
  float intervalMaxSin = 0;
  float swingMaxSin = 0;
  float swingBaseSin = 0;
  float maxLapse = 0;

  // The legs' angle in degrees for the owner's angle and length.
  float GetDegreeZ() const;
  void OnRefreshLooks();

  void Awake() override;
  void LateUpdate() override;

 private:
  bool AtLimit() const;

  engine::LastResult<float, glm::quat> lookTurn_;  // the looks' turn for GetDegreeZ()
};

class StretchAnimal_BackLeg : public AssistantComponent<StretchAnimal> {
 public:
  engine::Ref<engine::Transform> leg;
  float z = 0;

  void RefreshLooks();
  void Start() override;

 private:
  bool zRecorded_ = false;
};

}  // namespace ZEB
