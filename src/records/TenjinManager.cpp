/*
 * Passes game moments on to the attribution service. Each call fetches the service again by its
 * API key, so no connection is held here. The tracking operations send first and log afterwards.
 */
#include "src/records/TenjinManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/services/AttributionService.h"
#include "engine/services/BuildSettings.h"
#include "src/records/LocalTimeText.h"

namespace ZEB {
namespace {

engine::AttributionService& Sdk() { return engine::AttributionService::GetInstance(TenjinManager::API_KEY()); }

}  // namespace

const std::string& TenjinManager::API_KEY() { return engine::BuildSettings::Get().attributionApiKey(); }

void TenjinManager::Start() {
  engine::Log::Info("TenjinInit");
  Sdk().Connect();
}

void TenjinManager::OnApplicationPause(bool pauseStatus) {
  // False means the game is coming back; going into the background sends nothing.
  if (!pauseStatus) Sdk().Connect();
}

void TenjinManager::TrackingStageClear(int clearStage) {
  Sdk().SendEvent("StageClear:", std::to_string(clearStage));
  engine::Log::Info("StageClear:" + std::to_string(clearStage));
}

void TenjinManager::TrackingShowRewardVideo() {
  Sdk().SendEvent("_purchase");
  Sdk().SendEvent("_purchase", "0");
  engine::Log::Info("広告視聴");
}

void TenjinManager::TrackingShowInterstitialVideo() {
  // The local time is part of the event name itself, whereas UserEventReporter sends the plain
  // name.
  Sdk().SendEvent("ShowInterstitial" + LocalTimeText::Format(std::chrono::system_clock::now()));
  engine::Log::Info("広告視聴");
}

}  // namespace ZEB
