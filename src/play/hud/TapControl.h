#pragma once
// A control of the level's HUD and clear screen: a press and a release inside its UI rectangle
// run its action. It hit-tests itself, so it works on any canvas without a pointer-event system.
#include <functional>

#include <glm/vec2.hpp>

#include "src/framework/Bases.h"

namespace ZEB {

class TapControl : public ZebComponent {
 public:
  std::function<void()> onClick;
  // Whether a pointer position (screen pixels, origin bottom-left) lies on the control.
  bool Covers(glm::vec2 pointer) const;
  void Update() override;

 private:
  bool pressed_ = false;
};

}  // namespace ZEB
