#pragma once
// Tells when a level can no longer end by itself: kittens are left to bring home, and for
// STALL_SECONDS of game time nothing has changed — no kitten walked into a place it had not
// been in its direction, none jumped into a box, and the player did not hold the animals. A
// kitten that stands, walks in place, turns on the spot or paces a stretch it already knows
// changes nothing.
#include <array>
#include <cstdint>
#include <unordered_set>

#include <glm/vec2.hpp>

namespace ZEB {

class KittyManager;

class StallWatch {
 public:
  static constexpr float STALL_SECONDS = 8.f;
  // Places are cells of this size (world units); a kitten moving into a cell that no kitten
  // has been in is a change.
  static constexpr float CELL = 0.25f;
  // Less than this in a frame (world units) is standing still.
  static constexpr float MOVING = 0.004f;

  // One frame of play; true once the level has stalled. Nothing is counted before the kittens
  // start walking.
  bool Tick(const KittyManager& kittens, bool playerHolding, float dt);

 private:
  std::unordered_set<std::uint64_t> visited_;  // slot, direction and cell
  std::array<glm::vec2, 255> lastAt_{};
  int jumped_ = 0;
  float stillSeconds_ = 0;
};

}  // namespace ZEB
