#pragma once
// Keeps its canvas off until one frame after its first frame, then gives it the main camera.
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "src/framework/Bases.h"

namespace KW {

class CameraCanvasSupporter_ForChecker : public MirafuBehaviour {
 public:
  bool enabledOnAwake = false;
  engine::Ref<engine::ui::Canvas> canvas;
  void Set();
  void Awake() override;
  void Start() override;
};

}  // namespace KW
