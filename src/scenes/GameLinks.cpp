/*
 * Connects the play and ad code to the menus, sounds, ads and records by filling shared sets of
 * handlers. Most handlers look up their target when they are called, not when they are linked, so
 * linking can come before the targets exist, and a missing one means no action or a plain default.
 * LinkGameLayers fills all three sets first and then empties or replaces the handlers that the
 * chosen kind of level must not use.
 */
#include "src/scenes/GameLinks.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/services/RatingPrompt.h"
#include "src/audio/AudioManager.h"
#include "src/audio/ScreenPan.h"

#include "src/menus/ClearPrizeseUI.h"
#include "src/menus/LevelHelp.h"
#include "src/menus/NewSkinGetUI.h"
#include "src/menus/SkinChangeUI.h"
#include "src/menus/SoundHandlers.h"
#include "src/play/EndLinks.h"
#include "src/play/LevelLinks.h"
#include "src/play/level/LevelManager.h"
#include "src/records/AdLinks.h"
#include "src/records/IronSourceAds.h"
#include "src/records/LevelFileClears.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"
#include "src/records/StSaveData.h"

namespace ZEB {
namespace {

void LinkLevel() {
  LevelLinks::Handlers& h = LevelLinks::handlers();
  h.hideSkinButton = [] {
    if (SkinChangeUI* skins = SkinChangeUI::Ins()) skins->HideButton();
  };
  h.playBGM = [] {
    if (BGMHandler* music = BGMHandler::Ins()) music->ContinueBGM();
  };
  h.levelBegins = [] { StSaveData::OnLevelBegin(); };
  h.gameStartup = [] { StSaveData::EnsureGameStartup(); };
  h.displayLevel = [] { return StSaveData::GetDisplayLevel(); };
  h.loadSkinRecords = [] {
    if (SkinSaveData* skins = SkinSaveData::Ins()) skins->LoadSaveData();
  };
  // Without the skin records the answer is skin 0, which is also the default choice in the store.
  h.chosenSkin = [] {
    const SkinSaveData* skins = SkinSaveData::Ins();
    return skins ? skins->SelectSkinSeq() : 0;
  };
  h.newSkinScreenOpen = [] {
    const NewSkinGetUI* newSkin = NewSkinGetUI::Ins();
    return newSkin && newSkin->IsOpen();
  };
  // A sound without a position gets a pan of 0; one with a position is panned by where ScreenPan
  // puts it.
  h.playSound = [](const char* key, std::optional<glm::vec3> at, float pitch) {
    if (KW::AudioManager* audio = KW::AudioManager::Ins())
      audio->PlayPanned(key, at ? KW::ScreenPan(*at) : 0.0f, pitch);
  };
  h.stopSound = [](const char* key) {
    if (KW::AudioManager* audio = KW::AudioManager::Ins()) audio->Stop(key);
  };
}

void LinkLevelEnd() {
  EndLinks::Handlers& h = EndLinks::handlers();
  h.playFailureSound = [] {
    if (SEHandler* se = SEHandler::Ins()) se->PlayFailureSound();
  };
  h.playCatGoalVoice = [](glm::vec3 at) {
    if (SEHandler* se = SEHandler::Ins()) se->PlayCatGoalVoice(KW::ScreenPan(at));
  };
  h.showInterstitialVideo = [] {
    if (IronSourceAds* ads = IronSourceAds::Ins()) ads->ShowInterstitialVideo();
  };
  h.showPrizeGauge = [](int from, int percent) {
    if (ClearPrizeseUI* ui = ClearPrizeseUI::Ins()) ui->Show(static_cast<float>(from), static_cast<float>(percent));
  };
  h.offerSkin = [](int skin) {
    if (NewSkinGetUI* ui = NewSkinGetUI::Ins()) ui->Activate(skin);
  };
  h.setRetryMode = [](RetryMode mode) { StSaveData::SetRetryMode(mode); };
  h.levelEnds = [](int level) { StSaveData::OnLevelEnd(level); };
  h.addClearLevel = [](int level) {
    if (SaveData* save = SaveData::Ins()) {
      // The stored data is loaded before the level is added, so the addition does not start from
      // records not yet read.
      save->LoadData();
      save->AddClearLevel(level);
    }
  };
  h.addAllStarLevel = [](int level) {
    if (SaveData* save = SaveData::Ins()) save->AddAllStarLevel(level);
  };
  h.requestRating = [] {
    engine::RatingPrompt::CountEvent(EndLinks::RATING_EVENT);
    engine::RatingPrompt::RequestReview();
  };
  // Searches the list in memory, so loadSkinRecords has to have run first. Without the records
  // component every skin counts as locked.
  h.isSkinUnlocked = [](int skin) {
    const SkinSaveData* skins = SkinSaveData::Ins();
    if (!skins) return false;
    const auto& unlocked = skins->UnlockedSkinNumList();
    return std::find(unlocked.begin(), unlocked.end(), skin) != unlocked.end();
  };
}

void LinkAds() {
  AdLinks::Handlers& h = AdLinks::handlers();
  h.pauseSound = [](bool paused) { engine::AudioListener::SetPause(paused); };
  // The reward only sets a flag on the screen; the closing of the video is passed on separately
  // below.
  h.skinRewarded = [] {
    if (NewSkinGetUI* ui = NewSkinGetUI::Ins()) ui->isObtainSkin = true;
  };
  h.skinVideoClosed = [] {
    if (NewSkinGetUI* ui = NewSkinGetUI::Ins()) ui->OnVideoClosed();
  };
  h.skinMenuRewarded = [] {
    if (SkinChangeUI* ui = SkinChangeUI::Ins()) ui->OnSkinVideoRewarded();
  };
  // Both handlers get the same function, so a hint video that fails takes the same path as one
  // watched to its reward.
  h.hintRewarded = h.hintVideoFailed = [] {
    if (LevelHelp* help = LevelHelp::Ins()) help->OnHintVideoDone();
  };
  h.hintVideoClosed = [] {
    if (LevelHelp* help = LevelHelp::Ins()) help->OnHintVideoClosed();
  };
}

}  // namespace

// Every call links everything again before it removes anything, so handlers emptied for an earlier
// kind of level come back. With Shipped, all of them stay.
void LinkGameLayers(LevelRecords records) {
  LinkLevel();
  LinkLevelEnd();
  LinkAds();
  if (records == LevelRecords::Shipped) return;
  LevelLinks::Handlers& level = LevelLinks::handlers();
  level.levelBegins = {};
  level.displayLevel = {};
  EndLinks::Handlers& end = EndLinks::handlers();
  end.setRetryMode = {};
  end.levelEnds = {};
  end.showInterstitialVideo = {};
  end.offerSkin = {};
  end.addClearLevel = {};
  end.addAllStarLevel = {};
  // A test-play has no prizes to fill a gauge towards, and is no play to rate the game after.
  if (records == LevelRecords::None) {
    end.showPrizeGauge = {};
    end.requestRating = {};
  }
  // This has to follow the emptying above, which would otherwise remove it. The level number is
  // ignored: the mark goes to the key of the level current when the handler runs.
  if (records == LevelRecords::OwnClears)
    end.addClearLevel = [](int) { LevelFileClears::MarkCleared(LevelManager::CurrentLevelKey); };
}

// The kind of records is read once, at this call, so a later change of level source needs another
// call to take effect.
void LinkGameLayers() { LinkGameLayers(LevelSource::Records()); }

}  // namespace ZEB
