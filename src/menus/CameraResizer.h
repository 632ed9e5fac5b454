#pragma once
// The game's camera fit: the design's width stays visible on any screen shape.
#include "engine/render/Camera.h"
#include "src/framework/Ownership.h"

namespace ZEB {

class CameraResizer : public AssistantComponent<engine::Camera> {
 public:
  int widthBase = 1080;
  int heightBase = 1920;
  float defaultOrthographicSize = 0;
  float aspectRatioCurrent = 0;

  // The owner is the camera on this object; without one nothing happens.
  engine::Camera* camera() const;
  void SetResize();
  void Awake() override;
};

}  // namespace ZEB
