#pragma once
// A flip box: sets the direction of a kitten that touches it, with a hop.
#include <string>

#include "src/framework/Bases.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class FlipBox : public ZebComponent {
 public:
  bool noJump = false;
  std::string pfTouchEffect;  // template made under the box when it turns a kitten; may be empty
  bool WalkLeft = false;      // the direction the box gives, true = towards -x
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace ZEB
