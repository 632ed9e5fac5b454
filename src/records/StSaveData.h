#pragma once
// The player's play counters and two timestamps in the preference store, and the named value
// sets that go with every analytics event. Driven from four moments: start-up, the creation of
// every level scene, moving on from a cleared level, and each chance to show an interstitial.
//
// A level scene created while neither flag is set (after start-up: loadData; after a level
// end: gotoNextLevel) is a retry, counted under the retry mode stored last.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/play/RetryMode.h"
#include "src/records/LocalTimeText.h"

namespace ZEB {

// An ordered map from name to text: the order of insertion is the order of sending and logging.
using EventValues = std::vector<std::pair<std::string, std::string>>;

class StSaveData {
 public:
  static constexpr const char* PROJECT_KEY = "Pawbridge";
  static constexpr const char* DateFormat = LocalTimeText::PATTERN;

  static void TrashAllSaveData();
  static EventValues GetBasicEventValues();
  static EventValues GetSendEventValues(double t1, double t2);
  static EventValues GetAllEventValues();
  static void SetRetryMode(RetryMode mode);
  static int GetDisplayLevel();
  static void LoadLastPlayingLevel();
  // The stored level id LoadLastPlayingLevel goes on from (0 for a stored id below 0).
  static int LastPlayingLevelId() { return std::max(0, GetPlayingLevelId()); }
  static void Log();

  static void OnGameStartup();
  // The start-up's record keeping (OnGameStartup, then the values logged), once per run,
  // whichever scene or command the run starts with.
  static void EnsureGameStartup();
  static void OnPause(bool pauseStatus);
  static void OnLevelBegin();
  static void OnLevelEnd(int level);
  static bool ShouldWatchAd();
  // The analytics of the help for a stuck player, with the level's times like a retry's.
  static void OnHintShown();
  static void OnLevelSkipped();
  static void OnWatchedAd();

  // The clocks read: local wall time, and real seconds since start-up (unaffected by the time
  // scale; the engine's real clock by default). An empty function restores the default.
  static void SetClocks(std::function<LocalTimePoint()> now, std::function<double()> realtimeSinceStartup);
  // Forgets the fields held in memory, as a new run of the game starts with them cleared.
  static void ResetRunState();

 private:
  static std::string Key(std::string_view name);
  static std::string ToSaveDataFormat(LocalTimePoint dt);
  static std::string GetRetryText(RetryMode mode);

  static std::string GetUserID();
  static std::string GetFirstTimestamp();
  static float GetTotalPlayTime();
  static int GetAwakeCount();
  static int GetPlayingLevelId();
  static int GetClearLoop();
  static int GetWatchedAdCount();
  static int GetIgnoreAdCount();
  static int GetFailedCount_Total();
  static int GetFailedCount_ThisLevel();
  static int GetRetryCount_InPlaying_Total();
  static int GetRetryCount_InPlaying_ThisLevel();
  static int GetRetryCount_AfterClear_Total();
  static int GetRetryCount_AfterClear_ThisLevel();

  static bool IsFirstRun();
  static void DoInit();
  static void ResetTime();
  static void LoadTime();
  static void SaveLevel(int level);
  static void SaveLoop(int level);
  static void SaveTotalPlayTime();
  static void IncreaseAwakeCount();
  static void IncreaseWatchedAdCount();
  static void IncreaseIgnoreAdCount();
  static void IncreaseClearLoop();
  static void IncreaseRetryCount_Total();
  static void IncreaseRetryCountThisLevel();
  static void Increase(const std::string& key);
  static void OnLevelRetry();
  static std::pair<double, double> SecondsSinceBeginAndRetry(LocalTimePoint now);

  static LocalTimePoint Now();
  static double Realtime();

  static inline LocalTimePoint time_LevelBegin{};
  static inline LocalTimePoint time_LastRetry{};
  static inline bool startedUp = false;
  static inline bool loadData = false;
  static inline bool gotoNextLevel = false;
  static inline float totalPlayTimeOnAwake = 0;
  static inline float pauseDuration = 0;
  static inline float prevPauseTime = 0;
  static inline RetryMode lastRetryMode = RetryMode::Fail;
};

}  // namespace ZEB
