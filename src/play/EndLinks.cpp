#include "src/play/EndLinks.h"

#include <utility>

#if __has_include("src/menus/SEHandler.h")
#include "src/menus/SEHandler.h"
#define PB_HAS_SE_HANDLER 1
#endif
#if __has_include("src/records/IronSourceAds.h")
#include "src/records/IronSourceAds.h"
#define PB_HAS_IRON_SOURCE_ADS 1
#endif
#if __has_include("src/menus/ClearPrizeseUI.h")
#include "src/menus/ClearPrizeseUI.h"
#define PB_HAS_CLEAR_PRIZE_UI 1
#endif
#if __has_include("src/menus/NewSkinGetUI.h")
#include "src/menus/NewSkinGetUI.h"
#define PB_HAS_NEW_SKIN_GET_UI 1
#endif

namespace ZEB {
namespace {
std::function<void()>& RatingPrompt() {
  static std::function<void()> prompt;
  return prompt;
}
}  // namespace

void EndLinks::PlayFailureSound() {
#ifdef PB_HAS_SE_HANDLER
  if (SEHandler* se = SEHandler::Ins()) se->PlayFailureSound();
#endif
}

void EndLinks::PlayCatGoalVoice() {
#ifdef PB_HAS_SE_HANDLER
  if (SEHandler* se = SEHandler::Ins()) se->PlayCatGoalVoice();
#endif
}

void EndLinks::ShowInterstitialVideo() {
#ifdef PB_HAS_IRON_SOURCE_ADS
  if (IronSourceAds* ads = IronSourceAds::Ins()) ads->ShowInterstitialVideo();
#endif
}

void EndLinks::ShowPrizeGauge([[maybe_unused]] int percent) {
#ifdef PB_HAS_CLEAR_PRIZE_UI
  if (ClearPrizeseUI* ui = ClearPrizeseUI::Ins()) ui->Show(percent);
#endif
}

void EndLinks::OfferSkin([[maybe_unused]] int skin) {
#ifdef PB_HAS_NEW_SKIN_GET_UI
  if (NewSkinGetUI* ui = NewSkinGetUI::Ins()) ui->Activate(skin);
#endif
}

void EndLinks::CountEventAndRequestRating() {
  if (RatingPrompt()) RatingPrompt()();
}

void EndLinks::SetRatingPrompt(std::function<void()> countEventAndRequest) {
  RatingPrompt() = std::move(countEventAndRequest);
}

}  // namespace ZEB
