/*
 * Runs the offer of a new skin, from opening the screen to the chime for the unlocked skin.
 * Activate hides the level's cats and world labels and shows a preview; Close puts them back. A
 * claim closes the screen at once, so the reward arrives later: Update sees isObtainSkin and
 * unlocks the skin kept in unlockSkinNum, which Close therefore leaves alone.
 */
#include "src/menus/NewSkinGetUI.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioManager.h"
#include "src/menus/ClearPrizeseUI.h"
#include "src/menus/PreviewModel.h"
#include "src/menus/ViewToggles.h"
#include "src/play/skin/ModelResetter.h"
#include "src/records/IronSourceAds.h"
#include "src/records/SkinSaveData.h"

namespace ZEB {

void NewSkinGetUI::Activate(int skin) {
  viewContents.Ensure();
  SetAll(hideObjects, false);
  if (ModelResetter* resetter = ModelResetter::Ins()) resetter->HideCats();
  unlockSkinNum = skin;
  SetActive(newSkinGetView, true);
  SetActive(noThanksButton, false);
  const engine::Ref<engine::GameObject> button = noThanksButton;
  // The lambda holds its own Ref and checks it, since the button may be gone two seconds later.
  engine::Tweens::DelayedCall(2.f, [button] {
    if (button) button->SetActive(true);
  });
  SetActive(backdrop, true);
  for (engine::ui::Canvas* c : engine::FindObjectsOfType<engine::ui::Canvas>())
    if (c->renderMode == engine::ui::RenderMode::WorldSpace && c->enabled()) {
      // Only labels that were enabled are switched off and remembered, so Close does not turn on
      // one that was already off.
      c->SetEnabled(false);
      hiddenWorldLabels_.emplace_back(c);
    }
  DestroyPreviewModel(shownModel_);
  shownModel_ = MakePreviewModel(skin, charaScale.get());
  if (shownModel_)
    for (engine::SpriteRenderer* r : shownModel_->GetComponentsInChildren<engine::SpriteRenderer>(true))
      r->sortingOrder += PREVIEW_SORTING_OFFSET;
}

void NewSkinGetUI::OnClickClaimButton() {
  engine::Log::Info("Pushed Claim");
  if (IronSourceAds* ads = IronSourceAds::Ins()) {
    // Raised before the call, so that OnVideoClosed finds it even if the answer comes from within
    // ShowRewardVideo.
    videoAsked_ = true;
    ads->ShowRewardVideo(PLACEMENT, 0);
  } else {
    engine::Log::Error("NewSkinGetUI: no ad component in this scene; the skin cannot be claimed");
  }
  Close();
}

void NewSkinGetUI::OnClickNoThanksButton() {
  Close();
  // The skin stays a locked tile of the skin menu, to earn there later.
  if (ClearPrizeseUI* prize = ClearPrizeseUI::Ins()) prize->TellSkinKeptForLater();
}

void NewSkinGetUI::OnVideoClosed() {
  // The exchange lets one claim be answered once. A set isObtainSkin means the reward is in but
  // Update has not handled it yet, so the skin is not reported as kept for later.
  if (!std::exchange(videoAsked_, false) || isObtainSkin) return;
  if (ClearPrizeseUI* prize = ClearPrizeseUI::Ins()) prize->TellSkinKeptForLater();
}

void NewSkinGetUI::Close() {
  SetAll(hideObjects, true);
  SetActive(newSkinGetView, false);
  SetActive(backdrop, false);
  for (const auto& c : hiddenWorldLabels_)
    if (c) c->SetEnabled(true);
  hiddenWorldLabels_.clear();
  DestroyPreviewModel(shownModel_);
  if (ModelResetter* resetter = ModelResetter::Ins()) resetter->ShowCats();
}

void NewSkinGetUI::ObtainNewSkin() {
  if (SkinSaveData* skins = SkinSaveData::Ins()) skins->AddUnlockSkin(unlockSkinNum);
  chimePending_ = true;
  isObtainSkin = false;
  videoAsked_ = false;
}

void NewSkinGetUI::Update() {
  if (isObtainSkin) ObtainNewSkin();
  // The reward comes while the video still covers the game and its sound is paused: the chime
  // waits until the game is heard again in full, its sound's fade-in over.
  heardFor_ = engine::AudioListener::pause() ? 0.0f : heardFor_ + engine::Time::unscaledDeltaTime();
  // A pause sets the count back to zero; if the sound has already been running long enough, the
  // chime plays in the same frame as the unlock.
  if (chimePending_ && heardFor_ >= CHIME_AFTER_RESUME_SECONDS) {
    chimePending_ = false;
    if (KW::AudioManager* audio = KW::AudioManager::Ins()) audio->Play(engine::clips::kSkinChime);
  }
}

void NewSkinGetUI::OnTeardown() {
  // Covers a teardown while the screen is still open; after Close the reference is empty and this
  // does nothing.
  DestroyPreviewModel(shownModel_);
  SingletonComponent<NewSkinGetUI>::OnTeardown();
}

}  // namespace ZEB
