#pragma once
// What every level scene shares: the camera fitted to the design resolution (1242 × 2208, ten
// world units high), the sky, the level-wide managers, the tutorial hand; a level's own objects
// go under `stage`.
#include <string>

#include "src/ui/DesignCameraFit.h"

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

// A static floor: its top edge at `top`, from x0 to x1, 0.5 thick, drawn with `sprite`.
engine::GameObject* BuildFloor(engine::GameObject* parent, float x0, float x1, float top, const std::string& sprite = "floor");

}  // namespace ZEB
