/*
 * Runs three screens of a level scene: the skin menu, the new-skin offer and the prize gauge. The
 * first two show a skin through MakePreviewModel, which builds a copy detached from play, and take
 * it away through DestroyPreviewModel. In the menu a button passes its skin number to
 * SkinChangeUI, which swaps the preview and records the choice. The offer hides parts of the level
 * until Close restores them, and adds the skin later, from Update, once isObtainSkin is set. The
 * gauge runs as a routine over many frames.
 */
#include "src/menus/Skins.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/menus/DebugTools.h"
#include "src/play/input/InputController.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/Config.h"
#include "src/play/skin/KittyModelResetter.h"
#include "src/play/skin/ModelResetter.h"
#include "src/play/skin/SkinTable.h"
#include "src/records/IronSourceAds.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"

namespace ZEB {
namespace {

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
  for (const auto& go : list) SetActive(go, on);
}

}  // namespace

// ---- skin menu ----

engine::GameObject* MakePreviewModel(int skinSeq, engine::Transform* parent) {
  const SkinTable::Entry* skin = SkinTable::Get(skinSeq);
  // Callers must expect null: an unknown skin or a failed copy gives no model.
  if (!skin) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(skin->kittyModelPf, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  if (!copy) return nullptr;
  // A preview is not a placeholder of the level.
  copy->SetTag("Untagged");
  if (auto* r = copy->GetComponent<KittyModelResetter>()) engine::Destroy(r);
  if (parent) copy->transform().SetParent(parent, false);
  TransformExtension::Reset(copy->transform(), true);
  if (Kitty* k = copy->GetComponent<Kitty>()) {
    k->isSkin = true;  // never taken for one of the level's placeholders
    // Turns simulation off for the copy, since it only stands in a menu.
    k->SetSimulated(false);
  }
  return copy;
}

void SkinButtonUI::Initialize(int seq, bool lock, bool canUnlock) {
  skinSeq = seq;
  isLock = lock;
  SetActive(lockView, isLock);
  // Cleared levels matter only while the skin is still locked: lock false with canUnlock true
  // gives unlockable false, so an open skin never shows the unlockable mark.
  unlockable = isLock && canUnlock;
  SetActive(unlockableView, unlockable);
  const SkinTable::Entry* skin = SkinTable::Get(seq);
  if (iconImage && skin) iconImage->SetSprite(skin->icon);
  if (isLock) {
    // Only a locked skin whose level is not cleared locks its button; an unlockable one must still
    // take the click that unlocks it.
    if (!unlockable && oDButton) oDButton->Lock();
    if (unlockLevelText && skin) unlockLevelText->SetText(std::to_string(skin->unlockLevel));
  }
}

// An open skin is selected, an unlockable one is unlocked and then selected, and a locked one
// ignores the click.
void SkinButtonUI::OnClickSkinButton() {
  if (!isLock) {
    if (SkinChangeUI* ui = SkinChangeUI::Ins()) ui->OnClickSkin(skinSeq);
  } else if (unlockable) {
    engine::Log::Info("広告再生!!");
    Unlock();
  }
}

void SkinButtonUI::Unlock() {
  // The flags are cleared along with the views, so the next click on this button takes the
  // selecting branch instead of unlocking again.
  isLock = false;
  unlockable = false;
  SetActive(lockView, false);
  SetActive(unlockableView, false);
  if (SkinSaveData* skins = SkinSaveData::Ins()) skins->AddUnlockSkin(skinSeq);
  if (SkinChangeUI* ui = SkinChangeUI::Ins()) ui->OnClickSkin(skinSeq);
}

void SkinButtonUI::HideIcon() { SetActive(iconView, false); }

void SkinButtonList::AddChildren() {
  // Cleared first, so a repeated call rebuilds the list instead of doubling it. The position in
  // the list later serves as the skin number, so the order of the children matters.
  list.clear();
  for (SkinButtonUI* b : gameObject().GetComponentsInChildren<SkinButtonUI>()) list.emplace_back(b);
}

void SkinChangeUI::OnClickSkinChange() {
  if (InputController* input = InputController::Ins()) input->isControllable = false;
  SetActive(skinChangeView, true);
  SkinSaveData* skins = SkinSaveData::Ins();
  SaveData* clears = SaveData::Ins();
  // Both records are loaded before anything below reads the chosen skin, the unlocked skins or the
  // cleared levels.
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
      // Buttons beyond the table have no entry to read, so they are passed over before the
      // unchecked Get below.
      if (seq >= SkinTable::Count()) {
        b->HideIcon();
        continue;
      }
      b->Initialize(seq, !Contains(unlocked, seq), Contains(cleared, SkinTable::Get(seq)->unlockLevel));
    }
  }
  if (oDButtonList) oDButtonList->Toggle(chosen);
}

void SkinChangeUI::OnClickSkin(int skinSeq) {
  // The old preview goes first, because ShowPreview overwrites selectedModel and the old model
  // could no longer be reached through it.
  DestroyPreview();
  ShowPreview(skinSeq);
  if (SkinSaveData* skins = SkinSaveData::Ins()) skins->SetSelectSkinSeq(skinSeq);
}

void SkinChangeUI::OnCloseSkinChangeUI() {
  ShowButton();
  SetAll(hideObjects, true);
  if (ModelResetter* resetter = ModelResetter::Ins()) {
    resetter->ShowCats();
    ModelResetter::MarkPlaceholders();
    const SkinSaveData* skins = SkinSaveData::Ins();
    // The recorded choice reaches the level's models only on closing; clicks in the menu change
    // just the preview.
    resetter->ResetModel(skins ? skins->SelectSkinSeq() : 0);
  }
  if (InputController* input = InputController::Ins()) input->isControllable = true;
  DestroyPreview();
  SetActive(skinChangeView, false);
}

void SkinChangeUI::HideButton() { SetActive(skinChangeButtonView, false); }
void SkinChangeUI::ShowButton() { SetActive(skinChangeButtonView, true); }

void SkinChangeUI::ShowPreview(int skinSeq) {
  selectedModel = MakePreviewModel(skinSeq, charaScale.get());
}

void DestroyPreviewModel(engine::Ref<engine::GameObject>& ref) {
  // The pointer is taken before the reference is emptied, so the owner's field no longer names the
  // model by the time it is destroyed.
  engine::GameObject* model = ref.get();
  ref.Reset();
  if (!model) return;
  Kitty* kitty = model->GetComponent<Kitty>();
  engine::Log::Info(model->name() + " " + (kitty ? kitty->DisplayText() : std::string("null")));
  // The kitten leaves the manager's list before its object is destroyed, so the list keeps no
  // entry for a dead model.
  if (kitty)
    if (KittyManager* manager = KittyManager::Ins()) manager->Remove(kitty);
  engine::Destroy(model);
}

void SkinChangeUI::DestroyPreview() { DestroyPreviewModel(selectedModel); }

// ---- new skin ----

void NewSkinGetUI::Activate(int skin) {
  SetAll(hideObjects, false);
  if (ModelResetter* resetter = ModelResetter::Ins()) resetter->HideCats();
  // Kept after the screen closes, since ObtainNewSkin reads it when the reward arrives.
  unlockSkinNum = skin;
  SetActive(newSkinGetView, true);
  SetActive(noThanksButton, false);
  // The delayed call holds its own reference rather than this component, and tests it after the
  // two seconds in case the button is gone by then.
  const engine::Ref<engine::GameObject> button = noThanksButton;
  engine::Tweens::DelayedCall(2.f, [button] {
    if (button) button->SetActive(true);
  });
  SetActive(backdrop, true);
  for (engine::ui::Canvas* c : engine::FindObjectsOfType<engine::ui::Canvas>())
    if (c->renderMode == engine::ui::RenderMode::WorldSpace && c->enabled()) {
      // Only labels that were enabled are switched off and remembered, so Close does not turn on
      // one that was already off. A second Activate before Close finds these disabled and adds
      // none twice.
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
  // Asks for the video and closes at once; the skin is not added here but in ObtainNewSkin.
  if (IronSourceAds* ads = IronSourceAds::Ins()) {
    ads->ShowRewardVideo(PLACEMENT, 0);
  } else {
    engine::Log::Error("NewSkinGetUI: no ad component in this scene; the skin cannot be claimed");
  }
  Close();
}

void NewSkinGetUI::OnClickNoThanksButton() { Close(); }

void NewSkinGetUI::Close() {
  SetAll(hideObjects, true);
  SetActive(newSkinGetView, false);
  SetActive(backdrop, false);
  // A label may have been destroyed while the screen was open, hence the test on each reference.
  for (const auto& c : hiddenWorldLabels_)
    if (c) c->SetEnabled(true);
  hiddenWorldLabels_.clear();
  DestroyPreviewModel(shownModel_);
  if (ModelResetter* resetter = ModelResetter::Ins()) resetter->ShowCats();
}

void NewSkinGetUI::ObtainNewSkin() {
  if (SkinSaveData* skins = SkinSaveData::Ins()) skins->AddUnlockSkin(unlockSkinNum);
  // Lowered after the skin is added, so that Update adds it once for each time the flag is raised.
  isObtainSkin = false;
}

void NewSkinGetUI::Update() {
  if (isObtainSkin) ObtainNewSkin();
}

void NewSkinGetUI::OnTeardown() {
  // Covers a teardown while the screen is open, when Close has not removed the preview.
  DestroyPreviewModel(shownModel_);
  SingletonComponent<NewSkinGetUI>::OnTeardown();
}

// ---- prize gauge ----

void ClearPrizeseUI::Show(float from, float p) {
  // Both ends are set before the routine starts, because ErShow reads them on every frame of the
  // fill.
  startPer = from;
  targetPer = p;
  SetActive(screenView, true);
  StartRoutine(ErShow());
}

void ClearPrizeseUI::Hide() { SetActive(screenView, false); }

// Runs two phases of about a second each, timed by summed frame times: first the background fades
// in, then the gauge moves from startPer to targetPer, and the effect follows.
engine::Routine ClearPrizeseUI::ErShow() {
  float t = 0;
  while (t < 1) {
    if (bg) bg->SetColor(engine::Color::Lerp(initC, targetC, t));
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  if (bg) bg->SetColor(targetC);
  t = 0;
  SetActive(uiView, true);
  while (t < 1) {
    // From 20 to 50, t = 0.5 gives 35, shown as "35 %" with a fill of 0.35. The cast drops
    // fractions, so 35.9 also reads 35.
    const float value = ValueAt(startPer, targetPer, t);
    if (text) text->SetText(std::to_string(static_cast<int>(value)) + " %");
    if (gaugeImage) gaugeImage->SetFillAmount(value / 100);
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // The loop ends once t reaches 1 without drawing that step, so the exact target is set here.
  if (text) text->SetText(std::to_string(static_cast<int>(targetPer)) + " %");
  if (gaugeImage) gaugeImage->SetFillAmount(targetPer / 100);
  PlayEffect();
}

void ClearPrizeseUI::PlayEffect() {
  engine::GameObject* fx = effect.get();
  if (!fx) return;
  fx->SetActive(true);
  // Starts at a fifth of full size, so the tween has something to grow from; OutBack overshoots
  // full size a little before settling.
  fx->transform().SetLocalScale({0.2f, 0.2f, 1});
  engine::Tweens::Scale(fx->transform(), 1.f, 0.4f)->SetEase(engine::Ease::OutBack);
}

}  // namespace ZEB
