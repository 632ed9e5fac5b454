#pragma once
// The two tweens of a cleared level's kittens: the pop-out of the box and the head tilt.
namespace ZEB {

class Kitty;

class StKittyGoalAnim {
 public:
  static void DoFaceupAnim(Kitty& kitty);
  static void TiltNeckCutely(Kitty& kitty);
};

}  // namespace ZEB
