/*
 * Keeps the player's record in the preference store under prefixed keys and reports the stages of
 * play from it. The start-up, level begin, retry and level end handlers first write to the store
 * and then call UserEventReporter, which calls back into the value builders here, so what is
 * written before the report decides what is sent. Flags and time stamps held in memory carry the
 * state from one level scene to the next. Start-up has to run before the first level begins,
 * because it takes the play time base and makes that level load its stored times.
 */
#include "src/records/StSaveData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/CsFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreDatabase.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/records/UserEventReporter.h"

namespace ZEB {
namespace {

using engine::PreferenceStore;

// Initialising this constant is what registers the reset, before anything here is called; its
// value is not read. Removing it as unused would let one run's flags and times leak into the next.
[[maybe_unused]] const bool kRunStateResets = engine::Engine::AddRunStateReset([] { StSaveData::ResetRunState(); });

// A static inside the function is built on the first call, so the source can be used during static
// initialisation too, whatever the order of the source files. ResetRunState leaves both clock
// sources as they are.
std::function<LocalTimePoint()>& NowSource() {
  static std::function<LocalTimePoint()> f;
  return f;
}
std::function<double()>& RealtimeSource() {
  static std::function<double()> f;
  return f;
}

// Key names after the prefix, in the order of the key table (TrashAllSaveData writes them so).
constexpr const char* kUserID = "UserID";
constexpr const char* kFirstTimestamp = "FirstTimestamp";
constexpr const char* kTotalPlayTime = "TotalPlayTime";
constexpr const char* kAwakeCount = "AwakeCount";
constexpr const char* kPlayingLevelId = "PlayingLevelId";
constexpr const char* kClearLoop = "ClearLoop";
constexpr const char* kWatchedAdCount = "WatchedAdCount";
constexpr const char* kIgnoreAdCount = "IgnoreAdCount";
// The six names from here on have to equal a text of GetRetryText plus "_Total" or "_ThisLevel".
// The increments join the key from those parts while the getters and resets use these constants,
// so changing one side alone would count under a key that is not read.
constexpr const char* kFailedTotal = "FailedCount_Total";
constexpr const char* kFailedThisLevel = "FailedCount_ThisLevel";
constexpr const char* kInPlayingTotal = "RetryCount_InPlaying_Total";
constexpr const char* kInPlayingThisLevel = "RetryCount_InPlaying_ThisLevel";
constexpr const char* kAfterClearTotal = "RetryCount_AfterClear_Total";
constexpr const char* kAfterClearThisLevel = "RetryCount_AfterClear_ThisLevel";
constexpr const char* kTimeLevelBegin = "time_LevelBegin";
constexpr const char* kTimeLastRetry = "time_LastRetry";

// The counters and the play events of one moment of play (a start, a level's begin, retry or
// end) are committed together, once, when it has been handled.
engine::StoreBatch MomentBatch() { return engine::StoreBatch(engine::StoreDatabase::Shared()); }

}  // namespace

// --- keys and reads ---

std::string StSaveData::Key(std::string_view name) { return std::string(PROJECT_KEY) + "_" + std::string(name); }

std::string StSaveData::ToSaveDataFormat(LocalTimePoint dt) { return LocalTimeText::Format(dt); }

// Gives the first part of a counter's name; the increments add the suffix. InPlaying, for example,
// leads to "RetryCount_InPlaying" and then to the key "Pawbridge_RetryCount_InPlaying_Total".
std::string StSaveData::GetRetryText(RetryMode mode) {
  switch (mode) {
    case RetryMode::Fail: return "FailedCount";
    case RetryMode::InPlaying: return "RetryCount_InPlaying";
    case RetryMode::AfterClear: return "RetryCount_AfterClear";
  }
  return "FailedCount";  // a value outside the enumeration counts as a failure
}

// A key that is absent reads as an empty text or 0, the same values TrashAllSaveData writes, so a
// wiped store and a new one look alike to these getters.
std::string StSaveData::GetUserID() { return PreferenceStore::GetString(Key(kUserID), ""); }
std::string StSaveData::GetFirstTimestamp() { return PreferenceStore::GetString(Key(kFirstTimestamp), ""); }
float StSaveData::GetTotalPlayTime() { return PreferenceStore::GetFloat(Key(kTotalPlayTime), 0.f); }
int StSaveData::GetAwakeCount() { return PreferenceStore::GetInt(Key(kAwakeCount), 0); }
int StSaveData::GetPlayingLevelId() { return PreferenceStore::GetInt(Key(kPlayingLevelId), 0); }
int StSaveData::GetClearLoop() { return PreferenceStore::GetInt(Key(kClearLoop), 0); }
int StSaveData::GetWatchedAdCount() { return PreferenceStore::GetInt(Key(kWatchedAdCount), 0); }
int StSaveData::GetIgnoreAdCount() { return PreferenceStore::GetInt(Key(kIgnoreAdCount), 0); }
int StSaveData::GetFailedCount_Total() { return PreferenceStore::GetInt(Key(kFailedTotal), 0); }
int StSaveData::GetFailedCount_ThisLevel() { return PreferenceStore::GetInt(Key(kFailedThisLevel), 0); }
int StSaveData::GetRetryCount_InPlaying_Total() { return PreferenceStore::GetInt(Key(kInPlayingTotal), 0); }
int StSaveData::GetRetryCount_InPlaying_ThisLevel() { return PreferenceStore::GetInt(Key(kInPlayingThisLevel), 0); }
int StSaveData::GetRetryCount_AfterClear_Total() { return PreferenceStore::GetInt(Key(kAfterClearTotal), 0); }
int StSaveData::GetRetryCount_AfterClear_ThisLevel() { return PreferenceStore::GetInt(Key(kAfterClearThisLevel), 0); }

// --- clocks ---

void StSaveData::SetClocks(std::function<LocalTimePoint()> now, std::function<double()> realtimeSinceStartup) {
  NowSource() = std::move(now);
  RealtimeSource() = std::move(realtimeSinceStartup);
}

// The source is tested on each call, so a change through SetClocks takes effect at once, even in
// the middle of a level.
LocalTimePoint StSaveData::Now() { return NowSource() ? NowSource()() : std::chrono::system_clock::now(); }
double StSaveData::Realtime() { return RealtimeSource() ? RealtimeSource()() : engine::Time::realtimeAsDouble(); }

void StSaveData::ResetRunState() {
  time_LevelBegin = time_LastRetry = LocalTimePoint{};
  startedUp = loadData = gotoNextLevel = false;
  totalPlayTimeOnAwake = pauseDuration = prevPauseTime = 0;
  lastRetryMode = RetryMode::Fail;
}

// --- public operations ---

void StSaveData::TrashAllSaveData() {
  // The empty user ID is what makes IsFirstRun true again, so the next OnGameStartup gives a new
  // ID and new time stamps. Only the store is changed here; the fields in memory belong to
  // ResetRunState.
  PreferenceStore::SetString(Key(kUserID), "");
  PreferenceStore::SetString(Key(kFirstTimestamp), "");
  PreferenceStore::SetFloat(Key(kTotalPlayTime), 0.f);
  for (const char* name :
       {kAwakeCount, kPlayingLevelId, kClearLoop, kWatchedAdCount, kIgnoreAdCount, kFailedTotal, kFailedThisLevel,
        kInPlayingTotal, kInPlayingThisLevel, kAfterClearTotal, kAfterClearThisLevel})
    PreferenceStore::SetInt(Key(name), 0);
  PreferenceStore::SetString(Key(kTimeLevelBegin), "");
  PreferenceStore::SetString(Key(kTimeLastRetry), "");
}

// Reads the store at the moment of the call, so a handler has to save its changes before it
// reports. The names and their order are what the receiver gets; a changed name starts a different
// event there.
EventValues StSaveData::GetBasicEventValues() {
  auto dec = [](int v) { return std::to_string(v); };
  return {
      {"user_id", GetUserID()},
      {"first_timestamp", GetFirstTimestamp()},
      {"total_play_time", engine::CsFormat::ToString(GetTotalPlayTime())},
      {"awake_count", dec(GetAwakeCount())},
      {"clear_level__last_id", dec(GetPlayingLevelId())},
      {"clear_loop", dec(GetClearLoop())},
      {"watched_ad_count", dec(GetWatchedAdCount())},
      {"failed_count_total", dec(GetFailedCount_Total())},
      {"failed_count_this_level", dec(GetFailedCount_ThisLevel())},
      {"retry_count_in_playing_total", dec(GetRetryCount_InPlaying_Total())},
      {"retry_count_in_playing_this_level", dec(GetRetryCount_InPlaying_ThisLevel())},
      {"retry_count_after_clear_total", dec(GetRetryCount_AfterClear_Total())},
      {"retry_count_after_clear_this_level", dec(GetRetryCount_AfterClear_ThisLevel())},
  };
}

EventValues StSaveData::GetSendEventValues(double t1, double t2) {
  EventValues values = GetBasicEventValues();
  // "F2" fixes two decimals, so 7.5 seconds go out as "7.50".
  values.emplace_back("time_from_level_begin", engine::CsFormat::ToString(t1, "F2"));
  values.emplace_back("time_from_last_retry", engine::CsFormat::ToString(t2, "F2"));
  return values;
}

// For the log: it adds the two stored time stamps as text where GetSendEventValues adds the
// elapsed seconds.
EventValues StSaveData::GetAllEventValues() {
  EventValues values = GetBasicEventValues();
  values.emplace_back("time_LevelBegin", PreferenceStore::GetString(Key(kTimeLevelBegin), ""));
  values.emplace_back("time_LastRetry", PreferenceStore::GetString(Key(kTimeLastRetry), ""));
  return values;
}

// A retry does not clear the mode, so further retries count under the same one until another is
// set.
void StSaveData::SetRetryMode(RetryMode mode) { lastRetryMode = mode; }

int StSaveData::GetDisplayLevel() {
  // Wide arithmetic: a large stored loop count shows the highest level rather than overflowing.
  const std::int64_t loops = std::max(GetClearLoop(), 0);
  // With 50 levels and 2 finished loops, level 3 shows as 3 + 2 * 50 = 103.
  const std::int64_t shown = LevelManager::CurrentLevel + loops * Config().NumberOfLevel();
  // The lower bound keeps a current level of 0 or less from being shown; 1 is shown instead.
  return static_cast<int>(std::clamp<std::int64_t>(shown, 1, std::numeric_limits<int>::max()));
}

void StSaveData::LoadLastPlayingLevel() {
  // The stored ID is that of the level last ended, and the handler goes on from it. 0 stands for
  // no level ended yet or for a loop just finished, and leads to level 1.
  int level = GetPlayingLevelId();
  if (level < 0) {
    engine::Log::Warning("StSaveData: the stored level id " + std::to_string(level) +
                         " is not a level; level 1 follows");
    level = 0;
  }
  NextSceneLoadHandler::LoadScene(level);
}

void StSaveData::Log() {
  for (const auto& [name, value] : GetAllEventValues()) engine::Log::Info(name + ": " + value);
}

// --- game-wide operations ---

void StSaveData::OnGameStartup() {
  // The first-run steps come before the rest because the event carries the user ID, and because
  // the first level loads the time stamps that ResetTime stores here.
  const engine::StoreBatch batch = MomentBatch();
  if (IsFirstRun()) {
    DoInit();
    ResetTime();
  }
  // Counted before the event is sent, so a player's first run reports an awake_count of 1.
  IncreaseAwakeCount();
  // The base to which SaveTotalPlayTime adds this run's seconds. A second start-up in the same run
  // could read a total that already holds them and count them twice, which the startedUp check in
  // EnsureGameStartup prevents.
  totalPlayTimeOnAwake = GetTotalPlayTime();
  UserEventReporter::OnGameStartup();
  loadData = true;
  startedUp = true;
}

void StSaveData::EnsureGameStartup() {
  if (startedUp) return;
  OnGameStartup();
  Log();
}

void StSaveData::OnPause(bool pauseStatus) {
  float now = static_cast<float>(Realtime());
  if (pauseStatus) prevPauseTime = now;
  else pauseDuration = now - prevPauseTime;
}

void StSaveData::OnLevelBegin() {
  const engine::StoreBatch batch = MomentBatch();
  SaveTotalPlayTime();
  // The start-up flag is tested first: the first level of a run goes on with the stored times, so
  // its elapsed seconds also span the time the game was closed. A level reached by moving on
  // starts with new times.
  if (loadData) {
    LoadTime();
  } else if (gotoNextLevel) {
    ResetTime();
  } else {
    OnLevelRetry();
    // Leaves before the level begin event, since a retry sends its own. Both flags are already
    // false on this path.
    return;
  }
  UserEventReporter::OnLevelBegin();
  loadData = gotoNextLevel = false;
}

void StSaveData::OnLevelEnd(int level) {
  const engine::StoreBatch batch = MomentBatch();
  SaveTotalPlayTime();
  // SaveLevel has to come before SaveLoop, which puts 0 over the ID after the last level. In the
  // other order the ID of the last level would stay stored.
  SaveLevel(level);
  SaveLoop(level);
  for (const char* name : {kFailedThisLevel, kInPlayingThisLevel, kAfterClearThisLevel})
    PreferenceStore::SetInt(Key(name), 0);
  auto [t1, t2] = SecondsSinceBeginAndRetry(Now());
  UserEventReporter::OnLevelEnd(t1, t2);
  // Makes the next level scene count as a new level rather than as a retry.
  gotoNextLevel = true;
}

// Only reports: no counter, flag or retry time changes, and the total play time sent is the one
// last saved.
void StSaveData::OnHintShown() {
  auto [t1, t2] = SecondsSinceBeginAndRetry(Now());
  UserEventReporter::OnHintShown(t1, t2);
}

void StSaveData::OnLevelSkipped() {
  auto [t1, t2] = SecondsSinceBeginAndRetry(Now());
  UserEventReporter::OnLevelSkipped(t1, t2);
}

bool StSaveData::ShouldWatchAd() {
  int count = GetIgnoreAdCount();
  engine::Log::Info("ignorecout:" + std::to_string(count));
  // The count goes up only while ads are passed over. With a limit of 3, the calls that find 0, 1,
  // 2 and 3 return false, and the fifth finds 4 and returns true. From then on the count stands
  // still and the answer stays true.
  if (count > Config().ignoreAdCount) return true;
  IncreaseIgnoreAdCount();
  return false;
}

void StSaveData::OnWatchedAd() { IncreaseWatchedAdCount(); }

// --- private steps ---

bool StSaveData::IsFirstRun() { return GetUserID().empty(); }

void StSaveData::DoInit() {
  PreferenceStore::SetString(Key(kUserID), engine::NewGuid());
  PreferenceStore::SetString(Key(kFirstTimestamp), ToSaveDataFormat(Now()));
}

void StSaveData::ResetTime() {
  time_LevelBegin = Now();
  time_LastRetry = Now();
  PreferenceStore::SetString(Key(kTimeLevelBegin), ToSaveDataFormat(time_LevelBegin));
  PreferenceStore::SetString(Key(kTimeLastRetry), ToSaveDataFormat(time_LastRetry));
}

// The two stamps are loaded separately, so an unreadable one does not cost the other.
void StSaveData::LoadTime() {
  // A stored time that does not parse (changed from outside the game) counts from now.
  auto load = [](const char* name, LocalTimePoint& field) {
    std::string text = PreferenceStore::GetString(Key(name), "");
    if (auto parsed = LocalTimeText::Parse(text)) {
      field = *parsed;
      return;
    }
    engine::Log::Warning("StSaveData: the stored time " + Key(name) + " (\"" + text + "\") is not in the form " +
                         DateFormat + "; the current time is used");
    field = Now();
  };
  load(kTimeLevelBegin, time_LevelBegin);
  load(kTimeLastRetry, time_LastRetry);
}

void StSaveData::SaveLevel(int level) { PreferenceStore::SetInt(Key(kPlayingLevelId), level); }

// With 50 levels, ending level 50 adds a loop and stores 0, so level 1 then shows as 1 + 1 * 50 =
// 51.
void StSaveData::SaveLoop(int level) {
  if (!LevelManager::IsLastScene(level)) return;
  IncreaseClearLoop();
  PreferenceStore::SetInt(Key(kPlayingLevelId), 0);
}

void StSaveData::SaveTotalPlayTime() {
  // Worked out afresh from the start-up base instead of being added to the stored total, so saving
  // twice in one moment, as OnLevelBegin and then OnLevelRetry do, counts nothing twice.
  PreferenceStore::SetFloat(Key(kTotalPlayTime), totalPlayTimeOnAwake + static_cast<float>(Realtime()) - pauseDuration);
}

void StSaveData::IncreaseAwakeCount() { Increase(Key(kAwakeCount)); }
void StSaveData::IncreaseWatchedAdCount() { Increase(Key(kWatchedAdCount)); }
void StSaveData::IncreaseIgnoreAdCount() { Increase(Key(kIgnoreAdCount)); }
void StSaveData::IncreaseClearLoop() { Increase(Key(kClearLoop)); }
void StSaveData::IncreaseRetryCount_Total() { Increase(Key(GetRetryText(lastRetryMode) + "_Total")); }
void StSaveData::IncreaseRetryCountThisLevel() { Increase(Key(GetRetryText(lastRetryMode) + "_ThisLevel")); }

void StSaveData::Increase(const std::string& key) { PreferenceStore::IncreaseInt(key); }

void StSaveData::OnLevelRetry() {
  const engine::StoreBatch batch = MomentBatch();
  SaveTotalPlayTime();
  IncreaseRetryCount_Total();
  IncreaseRetryCountThisLevel();
  auto [t1, t2] = SecondsSinceBeginAndRetry(Now());
  UserEventReporter::OnLevelRetry(t1, t2);
  // Set after the report, so the event measures from the previous retry. With retries 20 and 50
  // seconds into a level, the second sends 50.00 since the begin and 30.00 since the last retry.
  time_LastRetry = Now();
}

// Returns the time since the begin first, then the time since the retry, both taken from one
// moment. Wall time can be set back, so a result can be negative.
std::pair<double, double> StSaveData::SecondsSinceBeginAndRetry(LocalTimePoint now) {
  using Seconds = std::chrono::duration<double>;
  return {Seconds(now - time_LevelBegin).count(), Seconds(now - time_LastRetry).count()};
}

}  // namespace ZEB
