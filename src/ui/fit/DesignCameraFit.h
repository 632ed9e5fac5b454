#pragma once
// The game's camera fitter, on the camera of every scene: it keeps the whole design area (10
// units high, 5.625 wide, the design's 1242 x 2208) in view on any screen shape, showing more
// height on a narrower screen and more width on a wider one. A level also keeps its boxes,
// kittens and cats whole: when they reach past the side of the view, the camera moves aside
// (and only when they are wider than the view, it shows more).
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace ZEB {

class DesignCameraFit : public engine::Component {
 public:
  static constexpr float DESIGN_HEIGHT = 10.f;
  static constexpr float DESIGN_ASPECT = 1242.f / 2208.f;
  static constexpr float EDGE_MARGIN = 0.1f;  // world units kept between an object and the edge
  static float OrthographicSizeFor(float aspect);

  // The world x range to keep in view, and the camera x the level asks for.
  void KeepInView(float x0, float x1, float homeX);

  // What the camera shows on a screen of this shape (width / height): its orthographic size
  // and its x (`x` when the level keeps no range in view); the hint works out where a replay's
  // pixels were in the world with it.
  struct View {
    float orthographicSize = DESIGN_HEIGHT / 2;
    float x = 0;
  };
  View ViewFor(float aspect, float x) const;

  void Awake() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
  bool keep_ = false;
  float x0_ = 0, x1_ = 0, homeX_ = 0;
  float fittedAspect_ = -1;  // the camera moves only when the shape changes (shakes stay)
};

// A menu scene's "Main Camera": at the origin, drawing the sky behind, fitted as above.
engine::GameObject* CreateFittedMenuCamera();

}  // namespace ZEB
