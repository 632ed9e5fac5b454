#pragma once
// The new-skin screen offered after a clear: the skin is claimed with a rewarded video.
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/framework/Singleton.h"
#include "src/menus/DeferredView.h"

namespace ZEB {

class NewSkinGetUI : public SingletonComponent<NewSkinGetUI> {
 public:
  static constexpr const char* PLACEMENT = "NewSkinAD";

  engine::Ref<engine::GameObject> newSkinGetView;
  engine::Ref<engine::GameObject> noThanksButton;
  engine::Ref<engine::Transform> charaScale;
  // The screen's own veil and panel, drawn in the world behind the preview model (which is a
  // world object too), shown while the screen is open.
  engine::Ref<engine::GameObject> backdrop;
  std::vector<engine::Ref<engine::GameObject>> hideObjects;
  DeferredView viewContents;  // what the screen and its backdrop show, made on the first opening
  bool isObtainSkin = false;
  // Sorting orders of the preview are raised by this much, above the backdrop.
  static constexpr int PREVIEW_SORTING_OFFSET = 1000;
  int unlockSkinNum = 0;

  void Activate(int unlockSkinNum);
  void OnClickClaimButton();
  void OnClickNoThanksButton();
  void Close();
  void ObtainNewSkin();
  // The claimed skin's video closed or could not show: without its reward the skin stays
  // locked, and the clear screen says where it waits.
  void OnVideoClosed();
  bool IsOpen() const { return newSkinGetView && newSkinGetView->activeInHierarchy(); }

  void Update() override;
  engine::GameObject* shownModel() const { return shownModel_.get(); }

 protected:
  void OnCreate() override {}
  void OnTeardown() override;

 private:
  engine::Ref<engine::GameObject> shownModel_;
  // The level's world-space labels (box counters), drawn after the world and so above the
  // backdrop: switched off while the screen is open.
  std::vector<engine::Ref<engine::ui::Canvas>> hiddenWorldLabels_;
  // The fade-in of the sound after an ad, and a frame to spare (the mix runs a frame behind).
  static constexpr float CHIME_AFTER_RESUME_SECONDS = engine::AudioEngine::kResumeFadeSeconds + 0.1f;
  bool videoAsked_ = false;    // a claim's video is out and has not earned the skin yet
  bool chimePending_ = false;  // a skin was unlocked: its chime is still to sound
  float heardFor_ = 0;         // real seconds since the game's sound last came back
};

}  // namespace ZEB
