#include "src/play/levelend/StallWatch.h"

#include <cmath>

#include "src/play/kitty/KittyManager.h"

namespace ZEB {
namespace {

std::uint64_t CellKey(int slot, bool walkLeft, glm::vec3 at) {
  const auto cx = static_cast<std::int32_t>(std::floor(at.x / StallWatch::CELL));
  const auto cy = static_cast<std::int32_t>(std::floor(at.y / StallWatch::CELL));
  // 8 bits of slot (at most 255 kittens), one of direction, 27 of each cell coordinate.
  return (static_cast<std::uint64_t>(slot & 0xff) << 56) | (static_cast<std::uint64_t>(walkLeft) << 55) |
         ((static_cast<std::uint64_t>(cx) & 0x7ffffff) << 27) | (static_cast<std::uint64_t>(cy) & 0x7ffffff);
}

}  // namespace

bool StallWatch::Tick(const KittyManager& kittens, bool playerHolding, float dt) {
  bool walking = false, left = false, changed = playerHolding;
  int jumped = 0, slot = -1;
  for (Kitty* kitty : kittens.RList()) {
    ++slot;
    if (!kitty || !kitty->IsAlive()) continue;
    walking = walking || kitty->hasStarted();
    if (kitty->isEnemy) continue;
    if (kitty->hasJumpedIntoBox()) {
      ++jumped;
      continue;
    }
    if (!kitty->gameObject().activeInHierarchy()) continue;
    left = true;
    // A place counts once the kitten moves there: turning around on the spot is no way out.
    const glm::vec3 at = kitty->transform().position();
    glm::vec2& was = lastAt_[static_cast<std::size_t>(slot)];
    const bool moving = glm::distance(glm::vec2(at), was) > MOVING;
    was = glm::vec2(at);
    if (moving && visited_.insert(CellKey(slot, kitty->WalkLeft(), at)).second) changed = true;
  }
  if (jumped != jumped_) {
    jumped_ = jumped;
    changed = true;
  }
  if (!walking || !left || changed) {
    stillSeconds_ = 0;
    return false;
  }
  stillSeconds_ += dt;
  return stillSeconds_ >= STALL_SECONDS;
}

}  // namespace ZEB
