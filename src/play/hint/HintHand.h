#pragma once
// The ghost hand of a hint, drawn like the tutorial hand: it presses where a drag of the
// solution starts, follows its path at the pace it was played (slowed to MIN_PATH_SECONDS when
// it was quicker, so that the eye can follow it), lets go where it ends, three times, and then
// rests at the start, faint, until the player presses. A drag that has to wait for the kittens
// (the second of a level) comes with a clock whose hand makes one turn over the wait, from the
// first drag to this one, before the ghost hand moves.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "src/play/hint/HintStroke.h"

namespace ZEB {

class HintHand : public engine::Component {
 public:
  static constexpr int ROUNDS = 3;
  static constexpr float LEAD_SECONDS = 0.3f;  // shown at the start before the press
  static constexpr float PRESS_SECONDS = 0.15f;
  static constexpr float HOLD_SECONDS = 0.3f;  // at the end before letting go
  static constexpr float FADE_SECONDS = 0.3f;
  static constexpr float GAP_SECONDS = 0.4f;  // between rounds
  static constexpr float RESTING_ALPHA = 0.45f;
  static constexpr float PRESSED_SCALE = 0.85f;
  static constexpr float MIN_PATH_SECONDS = 0.8f;  // from the press to the release point

  engine::Ref<engine::GameObject> clock;     // the dial, shown with a wait
  engine::Ref<engine::Transform> clockHand;  // turned about the dial's centre

  // Where the hand is at `t` seconds into the hint.
  struct Pose {
    glm::vec2 position{0};
    float alpha = 1;
    float scale = 1;
    bool clockShown = false;
    float clockTurn = 0;  // of a whole turn, 0 to 1
    bool resting = false;
  };
  // `waitSeconds` > 0 shows the clock for that long before each round's drag.
  void Show(const HintStroke& stroke, float waitSeconds);
  void Hide();
  bool IsShowing() const { return gameObject().activeSelf(); }
  const HintStroke& stroke() const { return stroke_; }
  float waitSeconds() const { return wait_; }

  static float RoundSeconds(const HintStroke& stroke, float waitSeconds);
  // When the hand reaches the stroke's point i, in seconds after its press.
  static float PointSeconds(const HintStroke& stroke, std::size_t i);
  static Pose PoseAt(const HintStroke& stroke, float waitSeconds, float t);

  void Update() override;

 private:
  void Apply(const Pose& pose);

  HintStroke stroke_;
  float wait_ = 0;
  float elapsed_ = 0;
  bool shownThisFrame_ = false;  // the press that asked for the hint does not send it away
};

}  // namespace ZEB
