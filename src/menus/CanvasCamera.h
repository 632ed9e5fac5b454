#pragma once
// A canvas that takes the main camera at its start.
#include "engine/ui/Canvas.h"
#include "src/framework/Bases.h"

namespace ZEB {

class CanvasCamera : public ZebComponent {
 public:
  engine::Ref<engine::ui::Canvas> canvas;
  void Start() override;
};

}  // namespace ZEB
