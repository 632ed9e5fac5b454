#pragma once
// A goal box: catches up to MaxKitty kittens, each with a jump along a curved path into the
// box; its label counts how many more it takes. At clear it lines its kittens up for the
// face-up, and the label climbs back as they pop out.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Text.h"
#include "src/framework/Bases.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class Kitty;

class GoalBox : public ZebComponent {
 public:
  engine::Ref<engine::ui::Text> maxKittyNumber;
  float jumpDuration = 0.6f;
  engine::AnimationCurve jumpInCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve jumpInCurve_Scale = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ref<engine::Transform> jumpEndPoint;
  float jumpDy = 0.8f;
  float faceUpDWidth = 0.3f;
  std::vector<engine::Ref<Kitty>> kittyList;
  int faceUpCount = 0;

  GoalBox() : _maxKitty(1) {}

  int MaxKitty() const { return _maxKitty; }
  void SetMaxKitty(int value);
  // Sets the capacity before the box is created (templates and level files).
  void InitMaxKitty(int value) { _maxKitty = value; }
  bool IsFull() const { return static_cast<int>(kittyList.size()) >= _maxKitty; }

  void FaceUp();
  void OnGameClear();
  void DecreaseMaxKitty() { SetMaxKitty(_maxKitty - 1); }
  void IncreaseMaxKitty() { SetMaxKitty(_maxKitty + 1); }

  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  void Start() override;

 private:
  void ShowNumber(int n);
  void KittyJumpIn(Kitty& kitty);
  int _maxKitty;
};

}  // namespace ZEB
