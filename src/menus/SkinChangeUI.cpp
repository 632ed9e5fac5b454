/*
 * Opens and closes the skin menu and handles the choice of a skin. Opening reloads the records,
 * sets up the tiles from them and replaces the level's cats with a preview; closing brings the
 * cats back with the chosen skin. A tap on an open tile goes to OnClickSkin, one on an unlockable
 * tile to OfferSkinVideo, and OnSkinVideoRewarded finishes the latter. The saved choice in
 * SkinSaveData is what these steps share.
 */
#include "src/menus/SkinChangeUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include "src/menus/ColorConfigUI.h"
#include "src/menus/PreviewModel.h"
#include "src/menus/SkinButtonList.h"
#include "src/menus/ViewToggles.h"
#include "src/play/input/InputController.h"
#include "src/play/skin/ModelResetter.h"
#include "src/play/skin/SkinTable.h"
#include "src/records/IronSourceAds.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"

namespace ZEB {
namespace {

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

void SkinChangeUI::OnClickSkinChange() {
  // One panel at a time: the colour pages give way.
  if (ColorConfigUI* colors = ColorConfigUI::Ins()) colors->CloseAll();
  // The skin buttons are made on the first opening, so this comes before the loop that fills them
  // in.
  viewContents.Ensure();
  if (InputController* input = InputController::Ins()) input->isControllable = false;
  SetActive(skinChangeView, true);
  SkinSaveData* skins = SkinSaveData::Ins();
  SaveData* clears = SaveData::Ins();
  if (skins) skins->LoadSaveData();
  if (clears) clears->LoadData();
  HideButton();
  if (ModelResetter* resetter = ModelResetter::Ins()) resetter->HideCats();
  DestroyPreview();
  const int chosen = skins ? skins->SelectSkinSeq() : 0;
  ShowPreview(chosen);
  SetAll(hideObjects, false);
  const std::vector<int> unlocked = skins ? skins->UnlockedSkinNumList() : std::vector<int>{};
  const std::vector<int> cleared = clears ? clears->ClearStageList() : std::vector<int>{};
  if (SkinButtonList* buttons = SkinButtonList::Ins()) {
    for (std::size_t i = 0; i < buttons->list.size(); ++i) {
      SkinButtonUI* b = buttons->list[i].get();
      if (!b) continue;
      const int seq = static_cast<int>(i);
      // The list may hold more tiles than there are skins; the spare ones lose their icon and skip
      // the table lookup below.
      if (seq >= SkinTable::Count()) {
        b->HideIcon();
        continue;
      }
      // A skin missing from the unlocked list is locked, and it can be earned once its unlockLevel
      // is among the cleared stages: with unlockLevel 12, clearing stage 12 is what counts.
      b->Initialize(seq, !Contains(unlocked, seq), Contains(cleared, SkinTable::Get(seq)->unlockLevel));
    }
  }
  if (oDButtonList) oDButtonList->Toggle(chosen);
  MarkChosen(chosen);
}

void SkinChangeUI::MarkChosen(int skinSeq) {
  if (SkinButtonList* buttons = SkinButtonList::Ins())
    for (std::size_t i = 0; i < buttons->list.size(); ++i)
      if (SkinButtonUI* b = buttons->list[i].get()) b->MarkChosen(static_cast<int>(i) == skinSeq);
}

void SkinChangeUI::OfferSkinVideo(int skinSeq) {
  // The tap toggled this locked tile on, and a toggled tile takes no tap: once the list's pass
  // is over, the chosen skin's tile is the toggled one again, so that the next tap on this one
  // offers the video again.
  const SkinSaveData* saved = SkinSaveData::Ins();
  const int chosen = saved ? saved->SelectSkinSeq() : 0;
  const engine::Ref<KW::ODButtonList> list = oDButtonList;
  // Scheduled before the check for a video, so the toggle goes back to the chosen tile whether or
  // not one can show. Unscaled time lets it run while the game's time stands still.
  engine::Tweens::DelayedCall(
      0.f,
      [list, chosen] {
        if (list) list->Toggle_AnimOnly(chosen);
      },
      engine::UpdateType::Unscaled);
  IronSourceAds* ads = IronSourceAds::Ins();
  if (!ads || !IronSourceAds::IsRewardedVideoAvailable()) {
    engine::Log::Info("skin " + std::to_string(skinSeq) + ": no rewarded video is ready; the skin stays locked");
    return;
  }
  engine::Log::Info("広告再生!!");
  // Noted before the video is asked for, because OnSkinVideoRewarded learns from it which skin was
  // earned.
  videoSkin_ = skinSeq;
  ads->ShowRewardVideo(IronSourceAds::SKIN_MENU_PLACEMENT, 0);
  // Until its reward the skin is not the chosen one.
  MarkChosen(chosen);
}

void SkinChangeUI::OnSkinVideoRewarded() {
  // Taking the number out means a second reward for the same video finds -1 and does nothing.
  const int skin = std::exchange(videoSkin_, -1);
  if (skin < 0) return;
  SkinButtonList* buttons = SkinButtonList::Ins();
  SkinButtonUI* button = buttons && skin < static_cast<int>(buttons->list.size())
                             ? buttons->list[static_cast<std::size_t>(skin)].get()
                             : nullptr;
  // With the menu open, the tile unlocks and its skin becomes the chosen one. With it closed, the
  // skin is only recorded as unlocked and the earlier choice stands.
  if (button && IsOpen()) {
    button->Unlock();
    if (oDButtonList) oDButtonList->Toggle(skin);
  } else if (SkinSaveData* skins = SkinSaveData::Ins()) {
    skins->AddUnlockSkin(skin);
  }
}

// The choice is saved on the tap itself, but the level's models take it on only when the menu
// closes.
void SkinChangeUI::OnClickSkin(int skinSeq) {
  DestroyPreview();
  ShowPreview(skinSeq);
  if (SkinSaveData* skins = SkinSaveData::Ins()) skins->SetSelectSkinSeq(skinSeq);
  MarkChosen(skinSeq);
}

void SkinChangeUI::OnCloseSkinChangeUI() {
  ShowButton();
  SetAll(hideObjects, true);
  if (ModelResetter* resetter = ModelResetter::Ins()) {
    resetter->ShowCats();
    ModelResetter::MarkPlaceholders();
    const SkinSaveData* skins = SkinSaveData::Ins();
    // The preview still exists here; MakePreviewModel has removed its tag and set isSkin, so it is
    // not taken for one of the level's placeholders.
    resetter->ResetModel(skins ? skins->SelectSkinSeq() : 0);
  }
  if (InputController* input = InputController::Ins()) input->isControllable = true;
  DestroyPreview();
  SetActive(skinChangeView, false);
}

void SkinChangeUI::HideButton() { SetActive(skinChangeButtonView, false); }
void SkinChangeUI::ShowButton() { SetActive(skinChangeButtonView, true); }

// Overwrites selectedModel without destroying what it held, so DestroyPreview must come first, or
// the old model stays in the scene.
void SkinChangeUI::ShowPreview(int skinSeq) { selectedModel = MakePreviewModel(skinSeq, charaScale.get()); }

void SkinChangeUI::DestroyPreview() { DestroyPreviewModel(selectedModel); }

}  // namespace ZEB
