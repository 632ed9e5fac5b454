#pragma once
// Gives its canvas the main camera at creation.
#include "engine/ui/Canvas.h"
#include "src/framework/ownership/AssistantBehaviour.h"

namespace KW {

class KWCanvasMainCamera : public AssistantBehaviour<engine::ui::Canvas> {
 public:
  void Awake() override;
};

}  // namespace KW
