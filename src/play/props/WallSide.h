#pragma once
// A side of a wall: a kitten walking into it turns round where it is, without a hop (a flip
// box's shift would push it into the wall).
#include "src/framework/Bases.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class WallSide : public ZebComponent {
 public:
  bool WalkLeft = false;  // the direction it gives: true on the wall's left side
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace ZEB
