#pragma once
// A cleared level's kittens: each in turn pops out of its box, then each tilts its head, and at
// the end the animals smile.
namespace ZEB {

class Kitty;
class KittyManager;

class StKittyGoalAnim {
 public:
  // The whole sequence, hosted by the kitten manager.
  static void PlayClear(KittyManager& kitties);
  // Its two tweens of one kitten.
  static void DoFaceupAnim(Kitty& kitty);
  static void TiltNeckCutely(Kitty& kitty);
};

}  // namespace ZEB
