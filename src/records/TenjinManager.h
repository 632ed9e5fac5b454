#pragma once
// Connects the attribution service when its scene starts and whenever the game returns from
// the background, and offers three tracking operations for controls to bind.
#include <string>

#include "src/framework/Singleton.h"

namespace ZEB {

class TenjinManager : public SingletonComponent<TenjinManager> {
 public:
  // The attribution API key of the build settings; never shown or logged.
  static const std::string& API_KEY();

  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;

  void TrackingStageClear(int clearStage);
  void TrackingShowRewardVideo();
  void TrackingShowInterstitialVideo();

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
