#pragma once
// The level's pointer input. There is no picking: a press anywhere grabs every stretch animal,
// and the pointer's motion moves all of them alike. The first frame in which a held pointer has
// moved starts the level (timer, kittens, tutorial hand, skin button). While a full-screen
// overlay covers the level, the level sees nothing of the pointer: a hold in progress is let go,
// and a press made under the overlay stays ignored until it is released.
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class InputController : public SingletonComponent<InputController> {
 public:
  engine::Ref<engine::GameObject> tutorialHand;
  glm::vec3 startPoint{0};
  bool first = true;           // the first drag of the level is still to come
  bool isControllable = true;  // cleared by the skin menu while it is open

  bool isHolding() const { return isHolding_; }

  void Update() override;

 protected:
  void OnCreate() override {}

 private:
  void OnFirstDrag();

  bool isHolding_ = false;
  // A press made while an overlay covered the level: ignored until it is released.
  bool pressCovered_ = false;
};

}  // namespace ZEB
