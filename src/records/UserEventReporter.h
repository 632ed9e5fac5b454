#pragma once
// Sends the play events (start-up, level begin, retry, level end, hint shown, level skipped) with the value sets of the
// play counters, and the interstitial event, to the attribution service.
namespace ZEB {

class UserEventReporter {
 public:
  static void OnGameStartup();
  static void OnLevelBegin();
  // t1, t2: seconds since the level began and since the last retry.
  static void OnLevelRetry(double t1, double t2);
  static void OnLevelEnd(double t1, double t2);
  // A hint shown (after its rewarded video, or at once) and a level skipped after failures.
  static void OnHintShown(double t1, double t2);
  static void OnLevelSkipped(double t1, double t2);
  static void TrackingShowInterstitialVideo();
};

}  // namespace ZEB
