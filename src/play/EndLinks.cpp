/*
 * Forwards each call of the level end to the matching handler in one shared table. The scene
 * builders assign the handlers, and each is tested before it is called, because calling an empty
 * std::function throws.
 */
#include "src/play/EndLinks.h"

namespace ZEB {
namespace {

template <class F, class... Args>
void Call(const F& handler, Args... args) {
  if (handler) handler(args...);
}

}  // namespace

// Built on first use, so it is ready whenever a builder first asks for it; the reference lets
// callers assign the fields.
EndLinks::Handlers& EndLinks::handlers() {
  static Handlers h;
  return h;
}

void EndLinks::PlayFailureSound() { Call(handlers().playFailureSound); }
void EndLinks::PlayCatGoalVoice(const glm::vec3& at) { Call(handlers().playCatGoalVoice, at); }
void EndLinks::ShowInterstitialVideo() { Call(handlers().showInterstitialVideo); }
void EndLinks::ShowPrizeGauge(int from, int percent) { Call(handlers().showPrizeGauge, from, percent); }
void EndLinks::OfferSkin(int skin) { Call(handlers().offerSkin, skin); }
void EndLinks::SetRetryMode(RetryMode mode) { Call(handlers().setRetryMode, mode); }
void EndLinks::LevelEnds(int level) { Call(handlers().levelEnds, level); }
void EndLinks::AddClearLevel(int level) { Call(handlers().addClearLevel, level); }
void EndLinks::AddAllStarLevel(int level) { Call(handlers().addAllStarLevel, level); }
// An empty handler answers false, so the skin counts as locked.
bool EndLinks::IsSkinUnlocked(int skin) { return handlers().isSkinUnlocked && handlers().isSkinUnlocked(skin); }

void EndLinks::CountEventAndRequestRating() {
  if (handlers().requestRating) handlers().requestRating();
}

}  // namespace ZEB
