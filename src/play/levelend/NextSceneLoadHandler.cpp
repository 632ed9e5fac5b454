/*
 * Carries out scene changes behind a blackout. The public Begin methods hand a member function to
 * the private Begin, which builds one sequence: an optional shake, the fade to black, the time
 * scale back to 1, that member function, and the fade back in. The member function picks the scene
 * and loads it while the screen is black. seq is static, so a handler in a new scene can still
 * kill a transition started in the old one; returnScene, when set, overrides the home and
 * next-level targets.
 */
#include "src/play/levelend/NextSceneLoadHandler.h"

#include "engine/core/CsFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "src/play/EndLinks.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/GameEndObserver.h"

namespace ZEB {
namespace {

// A transition of an earlier run is no transition of this one.
[[maybe_unused]] const bool kSequenceResets =
    engine::Engine::AddRunStateReset([] { NextSceneLoadHandler::seq.reset(); });
// Nor is a test-play of an earlier run.
[[maybe_unused]] const bool kReturnSceneResets =
    engine::Engine::AddRunStateReset([] { NextSceneLoadHandler::returnScene.clear(); });

}  // namespace

engine::TweenPtr NextSceneLoadHandler::ShakeCamera() {
  engine::Camera* cam = engine::Camera::main();
  // Without a camera an empty call of the same 0.3 s stands in, so the caller still has a tween to
  // append and the timing stays the same.
  if (!cam) return engine::Tweens::DelayedCall(0.3f, [] {});
  return engine::Tweens::ShakePosition(cam->transform(), 0.3f, 0.08f, 10, 90.f, false, true);
}

void NextSceneLoadHandler::Begin(bool shake, void (NextSceneLoadHandler::*callback)()) {
  // Killing the old sequence sets off its OnKill, which destroys the canvas it had carried along,
  // before the new blackout goes up.
  if (seq && seq->IsActive() && seq->IsPlaying()) seq->Kill(false);
  if (blackoutImage) blackoutImage->gameObject().SetActive(true);
  engine::Time::SetTimeScale(0);
  engine::Ref<engine::GameObject> canvasObject;
  if (canvas) {
    engine::Transform& t = canvas->transform();
    // Detached from its parent, so that the canvas is kept across the load without the tree it
    // hung in.
    t.SetParent(nullptr, false);
    canvasObject = &canvas->gameObject();
    engine::DontDestroyOnLoad(canvasObject.get());
    canvasObject->SetActive(true);
  }
  seq = engine::Tweens::Sequence();
  // The time scale is 0 until the screen is black, so a sequence on scaled time would stand still
  // and never reach the scene change.
  seq->SetUpdate(engine::UpdateType::Unscaled);
  if (shake) {
    engine::Haptics::Selection();
    seq->Append(ShakeCamera());
    seq->AppendInterval(0.5f);
  }
  // The tween's functions hold a Ref and test it, as the image can be gone while the tween still
  // runs.
  engine::Ref<engine::ui::Image> image = blackoutImage;
  auto fadeTo = [image](float alpha, float duration) {
    return engine::Tweens::To([image] { return image ? image->color() : engine::Color(0, 0, 0, 0); },
                              [image](engine::Color c) {
                                if (image) image->SetColor(c);
                              },
                              engine::Color(0, 0, 0, alpha), duration);
  };
  seq->Append(fadeTo(1, 0.15f));
  // Comes before the scene change, so that the new scene does not start frozen. With a shake the
  // load follows after 0.3 + 0.5 + 0.15 = 0.95 s, without one after 0.15 s.
  seq->AppendCallback([] { engine::Time::SetTimeScale(1); });
  // The scene change runs on this handler, which the load may destroy right after the call.
  engine::Ref<NextSceneLoadHandler> self(this);
  seq->AppendCallback([self, callback] {
    if (NextSceneLoadHandler* h = self.get()) (h->*callback)();
  });
  seq->Append(fadeTo(0, 0.4f));
  seq->OnKill([canvasObject] {
    if (canvasObject) engine::Destroy(canvasObject.get());
  });
}

void NextSceneLoadHandler::BeginRetry(bool shake) {
  // Recorded now, while the observer that knows how this attempt ended is still there.
  if (GameEndObserver* observer = GameEndObserver::Ins()) EndLinks::SetRetryMode(observer->GetMode());
  Begin(shake, &NextSceneLoadHandler::_RetryLevel);
}

void NextSceneLoadHandler::_RetryLevel() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void NextSceneLoadHandler::BeginNextLevel() { Begin(false, &NextSceneLoadHandler::_GotoNextLevel); }

void NextSceneLoadHandler::_GotoNextLevel() {
  if (!returnScene.empty()) {
    engine::SceneManager::LoadScene(returnScene);
    return;
  }
  // A test-play has returned above, so it neither reports a level end nor asks for a video.
  EndLinks::LevelEnds(LevelManager::CurrentLevel);
  EndLinks::ShowInterstitialVideo();
  LoadScene(LevelManager::CurrentLevel);
}

void NextSceneLoadHandler::LoadScene(int level) {
  const int first = Data::Ins() ? Data::Ins()->Level0001_BuildIndex : 2;
  if (level < 0 || LevelManager::IsLastScene(level)) {
    engine::SceneManager::LoadScene(first);
    return;
  }
  // Relies on the levels lying next to each other in build order: one past the index of `level` is
  // the next level.
  engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(level) + 1);
}

void NextSceneLoadHandler::BeginHomeScene() { Begin(false, &NextSceneLoadHandler::GotoHomeScene_WithoutAnim); }

void NextSceneLoadHandler::GotoHomeScene_WithoutAnim() {
  if (!returnScene.empty()) {
    engine::SceneManager::LoadScene(returnScene);
    return;
  }
  if (engine::SceneManager::Exists(HOME_SCENE_NAME)) {
    engine::SceneManager::LoadScene(HOME_SCENE_NAME);
    return;
  }
  engine::SceneManager::LoadScene(0);
}

void NextSceneLoadHandler::BeginTargetLevel(int targetLevel) {
  // Kept in a member because the functions Begin calls take no arguments.
  target = targetLevel;
  Begin(false, &NextSceneLoadHandler::GotoTargetLevel_WithoutAnim);
}

void NextSceneLoadHandler::GotoTargetLevel_WithoutAnim() {
  engine::Log::Info("scene name:" + engine::CsFormat::Format("{0}_{1:00000}", "Stage", target));
  // Target 0 gives build index 2, the same first level that LoadScene falls back to without Data.
  // An index outside the build list leads to scene 0.
  const int buildIndex = target + 2;
  if (buildIndex >= 0 && buildIndex < engine::SceneManager::sceneCountInBuildSettings()) {
    engine::SceneManager::LoadScene(buildIndex);
    return;
  }
  engine::SceneManager::LoadScene(0);
}

}  // namespace ZEB
