/*
 * Passes the level end's requests on to whichever component handles them. The sound, ad and screen
 * calls look up their singleton afresh on each call, so no pointer outlives a scene here; the
 * rating call goes straight to a static service.
 */
#include "src/play/EndLinks.h"

#include "engine/services/RatingPrompt.h"
#include "src/menus/ClearPrizeseUI.h"
#include "src/menus/NewSkinGetUI.h"
#include "src/menus/SEHandler.h"
#include "src/records/IronSourceAds.h"

namespace ZEB {

void EndLinks::PlayFailureSound() {
  if (SEHandler* se = SEHandler::Ins()) se->PlayFailureSound();
}

void EndLinks::PlayCatGoalVoice() {
  if (SEHandler* se = SEHandler::Ins()) se->PlayCatGoalVoice();
}

void EndLinks::ShowInterstitialVideo() {
  if (IronSourceAds* ads = IronSourceAds::Ins()) ads->ShowInterstitialVideo();
}

void EndLinks::ShowPrizeGauge(int from, int percent) {
  if (ClearPrizeseUI* ui = ClearPrizeseUI::Ins()) ui->Show(static_cast<float>(from), static_cast<float>(percent));
}

void EndLinks::OfferSkin(int skin) {
  if (NewSkinGetUI* ui = NewSkinGetUI::Ins()) ui->Activate(skin);
}

// The event is counted first, so the request already sees this clear.
void EndLinks::CountEventAndRequestRating() {
  engine::RatingPrompt::CountEvent(RATING_EVENT);
  engine::RatingPrompt::RequestReview();
}

}  // namespace ZEB
