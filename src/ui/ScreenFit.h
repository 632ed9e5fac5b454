#pragma once
// Fitting the designed screen to the phone's: top and bottom margins for UI panels on screens
// taller than 9:16, a canvas scaler set from a shared data asset, and canvases that find the
// main camera. The camera's own fit is DesignCameraFit.
#include <glm/vec2.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/framework/ownership/AssistantBehaviour.h"

namespace KW {

class CanvasLimitMax : public MirafuAsset {
 public:
  float top = -1, bottom = -1, left = -1, right = -1;  // negative: no cap
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

// Keeps a UI panel clear of the extra height of a screen taller than 9:16.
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

class CanvasScalerObject : public MirafuAsset {
 public:
  glm::vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

class CanvasScalerAssistant : public AssistantBehaviour<engine::ui::CanvasScaler> {
 public:
  engine::Ref<CanvasScalerObject> so;
  void Set();
  void Awake() override;
};

class KWCanvasMainCamera : public AssistantBehaviour<engine::ui::Canvas> {
 public:
  void Awake() override;
};

// Keeps its canvas off until one frame after its first frame, then gives it the main camera.
class CameraCanvasSupporter_ForChecker : public MirafuBehaviour {
 public:
  bool enabledOnAwake = false;
  engine::Ref<engine::ui::Canvas> canvas;
  void Set();
  void Awake() override;
  void Start() override;
};

}  // namespace KW
