/*
 * Sends each play event to the attribution service and logs it with the current level. StSaveData
 * calls in at a stage of play, and SendPlayEvent calls back into it for the values, which are read
 * from the store only then. The caller therefore has to save its counters first.
 */
#include "src/records/UserEventReporter.h"

#include "engine/core/CsFormat.h"
#include "engine/core/Log.h"
#include "engine/services/AttributionService.h"
#include "src/play/level/LevelManager.h"
#include "src/records/StSaveData.h"
#include "src/records/TenjinManager.h"

namespace ZEB {
namespace {

// The event itself, then one valued event per entry of the set, in its order.
template <class MakeValues>
void SendPlayEvent(const char* eventName, MakeValues makeValues) {
  // The level is padded to four digits: level 7 gives "OnLevelEnd: 0007".
  engine::Log::Info(engine::CsFormat::Format(std::string(eventName) + ": {0:0000}", LevelManager::CurrentLevel));
  auto& sdk = engine::AttributionService::GetInstance(TenjinManager::API_KEY());
  sdk.SendEvent(eventName);
  // The set is built once, after the plain event has gone out, and lives until the loop ends.
  for (const auto& [name, value] : makeValues()) sdk.SendEvent(name, value);
}

}  // namespace

void UserEventReporter::OnGameStartup() {
  SendPlayEvent("OnGameStartup", [] { return StSaveData::GetBasicEventValues(); });
}

void UserEventReporter::OnLevelBegin() {
  SendPlayEvent("OnLevelBegin", [] { return StSaveData::GetBasicEventValues(); });
}

void UserEventReporter::OnLevelRetry(double t1, double t2) {
  // Capturing by reference is enough, because SendPlayEvent runs the function before it returns.
  SendPlayEvent("OnLevelRetry", [&] { return StSaveData::GetSendEventValues(t1, t2); });
}

void UserEventReporter::OnLevelEnd(double t1, double t2) {
  SendPlayEvent("OnLevelEnd", [&] { return StSaveData::GetSendEventValues(t1, t2); });
}

void UserEventReporter::OnHintShown(double t1, double t2) {
  SendPlayEvent("OnHintShown", [&] { return StSaveData::GetSendEventValues(t1, t2); });
}

void UserEventReporter::OnLevelSkipped(double t1, double t2) {
  SendPlayEvent("OnLevelSkipped", [&] { return StSaveData::GetSendEventValues(t1, t2); });
}

void UserEventReporter::TrackingShowInterstitialVideo() {
  engine::AttributionService::GetInstance(TenjinManager::API_KEY()).SendEvent("ShowInterstitial");
}

}  // namespace ZEB
