#pragma once
// Sets its canvas scaler from the shared settings (CanvasScalerObject) at creation.
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "src/framework/ownership/AssistantBehaviour.h"
#include "src/ui/fit/CanvasScalerObject.h"

namespace KW {

class CanvasScalerAssistant : public AssistantBehaviour<engine::ui::CanvasScaler> {
 public:
  engine::Ref<CanvasScalerObject> so;
  void Set();
  void Awake() override;
};

}  // namespace KW
