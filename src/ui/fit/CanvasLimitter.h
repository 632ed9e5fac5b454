#pragma once
// Keeps a UI panel clear of the extra height of a screen taller than 9:16: top and bottom
// margins, at creation and on request.
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "src/framework/ownership/AssistantBehaviour.h"
#include "src/ui/fit/CanvasLimitMax.h"

namespace KW {

class CanvasLimitter : public AssistantBehaviour<engine::ui::RectTransform> {
 public:
  engine::Ref<CanvasLimitMax> limitMax;
  static inline bool writeLog = false;

  // The lower and upper margins for a screen of that size.
  static glm::vec2 Margins(int width, int height, const CanvasLimitMax* limit);
  void SetLimit();
  void ClearLimit();
  void Awake() override;
};

}  // namespace KW
