#pragma once
// What every level scene shares: the camera fitted to the design resolution (1242 × 2208, ten
// world units high), the sky, the level-wide managers, the tutorial hand; a level's own objects
// go under `stage`.
#include <string>

#include <glm/vec2.hpp>

#include "src/ui/fit/DesignCameraFit.h"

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
