/*
 * Keeps one skin tile's state and shows it. Initialize sets the state from the saved records, a
 * tap is passed to SkinChangeUI according to it, and Unlock opens the tile once the skin is
 * earned.
 */
#include "src/menus/SkinButtonUI.h"

#include <string>

#include "engine/core/Log.h"
#include "src/menus/SkinChangeUI.h"
#include "src/menus/ViewToggles.h"
#include "src/play/skin/SkinTable.h"
#include "src/records/SkinSaveData.h"

namespace ZEB {

void SkinButtonUI::Initialize(int seq, bool lock, bool canUnlock) {
  skinSeq = seq;
  isLock = lock;
  SetActive(lockView, isLock);
  // An open skin is never unlockable, even when its level is cleared.
  unlockable = isLock && canUnlock;
  SetActive(unlockableView, unlockable);
  const SkinTable::Entry* skin = SkinTable::Get(seq);
  if (iconImage && skin) iconImage->SetSprite(skin->icon);
  if (isLock) {
    // Only a tile that cannot be earned yet locks its button; an unlockable one must still take
    // the tap that offers the video.
    if (!unlockable && oDButton) oDButton->Lock();
    if (unlockLevelText && skin) unlockLevelText->SetText(std::to_string(skin->unlockLevel));
  }
}

void SkinButtonUI::OnClickSkinButton() {
  if (!isLock) {
    if (SkinChangeUI* ui = SkinChangeUI::Ins()) ui->OnClickSkin(skinSeq);
  } else if (unlockable) {
    // Earned with a rewarded video: the tile unlocks on its reward (SkinChangeUI).
    if (SkinChangeUI* ui = SkinChangeUI::Ins()) ui->OfferSkinVideo(skinSeq);
  }
}

void SkinButtonUI::Unlock() {
  isLock = false;
  unlockable = false;
  SetActive(lockView, false);
  SetActive(unlockableView, false);
  // The skin is recorded as unlocked before OnClickSkin saves it as the chosen one.
  if (SkinSaveData* skins = SkinSaveData::Ins()) skins->AddUnlockSkin(skinSeq);
  if (SkinChangeUI* ui = SkinChangeUI::Ins()) ui->OnClickSkin(skinSeq);
}

void SkinButtonUI::HideIcon() { SetActive(iconView, false); }

void SkinButtonUI::MarkChosen(bool chosen) {
  SetActive(chosenMark, chosen);
  SetActive(chosenTick, chosen);
}

}  // namespace ZEB
