#pragma once
// What every level scene shares: the camera fitted to the design resolution (1242 × 2208, ten
// world units high), the sky, the level-wide managers, the tutorial hand; a level's own objects
// go under `stage`.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace ZEB {

class InputController;
class StretchAnimalManager;
class LevelManager;
class BGMHandler;
class NewSkinGetUI;
class HintHand;
class LevelHelp;

// Keeps the whole design area (10 units high, 5.625 wide) in view on any screen shape, and
// the level's boxes, kittens and cats whole: when they reach past the side of the view, the
// camera moves aside (and only when they are wider than the view, it shows more).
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

struct LevelFrame {
  engine::Camera* camera = nullptr;
  engine::GameObject* managers = nullptr;  // LevelManager, InputController, StretchAnimalManager
  engine::GameObject* stage = nullptr;     // parent of the level's own objects
  engine::GameObject* tutorialHand = nullptr;
  HintHand* hintHand = nullptr;  // the ghost hand of a hint, hidden until one is shown
  LevelHelp* help = nullptr;     // the hint and skip buttons' controller
  InputController* input = nullptr;
  BGMHandler* music = nullptr;
  NewSkinGetUI* newSkinScreen = nullptr;
};

// Builds the frame into the scene being built (call from a scene builder).
LevelFrame BuildLevelFrame();

// A static block (a floor, a ramp, a wall) whose top edge runs from `a` to `b` (a.x < b.x), and
// `thickness` deep below that edge, drawn with `sprite`; it carries the Floor marker.
engine::GameObject* BuildBlock(engine::GameObject* parent, glm::vec2 a, glm::vec2 b, float thickness,
                               const std::string& sprite = "floor");

}  // namespace ZEB
