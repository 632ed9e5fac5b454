#pragma once
// Every scene change of the play, behind a black fade: the play freezes (time scale 0), an
// optional shake, the blackout fades in in real time, the scene changes, and the blackout fades
// out on its canvas, which survives the load. One transition runs at a time: a new one kills
// the one running (its canvas goes with it).
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/framework/Bases.h"

namespace ZEB {

class NextSceneLoadHandler : public ZebComponent {
 public:
  static constexpr const char* HOME_SCENE_NAME = "StageSelect";
  // The level editor's scenes (src/editor), which the stage select opens by name.
  static constexpr const char* EDITOR_SCENE_NAME = "LevelEditor";
  static constexpr const char* MY_LEVELS_SCENE_NAME = "MyLevels";

  // The transition running now, shared by every handler of every scene.
  static inline engine::SequencePtr seq;
  // While set (the editor's test-play), home and the next level both go back to this scene:
  // the level being tried is the only one.
  static inline std::string returnScene;

  engine::Ref<engine::ui::Image> blackoutImage;
  engine::Ref<engine::ui::Canvas> canvas;
  int target = 0;  // zero-based index of a level chosen in the stage select

  void BeginRetry(bool shake);
  void BeginNextLevel();
  void BeginHomeScene();
  void BeginTargetLevel(int target);

  // Loads the level after `level`; level 1 after the last level (and for a negative id).
  static void LoadScene(int level);
  // The main camera's shake of the transitions.
  static engine::TweenPtr ShakeCamera();

 private:
  void Begin(bool shake, void (NextSceneLoadHandler::*callback)());
  void _RetryLevel();
  void _GotoNextLevel();
  void GotoHomeScene_WithoutAnim();
  void GotoTargetLevel_WithoutAnim();
};

}  // namespace ZEB
