#pragma once
// A fresh engine with a five-scene list (splash, home, three levels), an empty data directory,
// and clocks the test moves by hand. Restart() is what closing and starting the game does to
// the records: memory cleared, the store reopened, the real clock back at zero.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/AttributionService.h"
#include "engine/store/StoreDatabase.h"
#include "src/play/level/Data.h"
#include "src/play/level/LevelManager.h"
#include "src/records/LocalTimeText.h"
#include "src/records/StSaveData.h"
#include "tests/support/EngineFixture.h"

namespace ZEB::testing {

class RecordsTest : public testing_support::EngineTest {
 protected:
  static constexpr int kLevels = 3;

  void SetUp() override {
    EngineTest::SetUp();
    engine::StoreDatabase::CloseShared();
    for (const char* name : {"Splash", "KW_HomeScene", "Level1", "Level2", "Level3"})
      engine::SceneManager::Register(name, [](engine::Scene) {});
    ASSERT_NE(Data::Ins(), nullptr);
    ASSERT_EQ(Data::Ins()->NumberOfLevel(), kLevels);
    now = *LocalTimeText::Parse("2024/05/01 10:00:00");
    realtime = 0;
    StSaveData::SetClocks([this] { return now; }, [this] { return realtime; });
    StSaveData::ResetRunState();
    LevelManager::CurrentLevel = 0;
  }
  void TearDown() override {
    StSaveData::SetClocks({}, {});
    StSaveData::ResetRunState();
    engine::StoreDatabase::CloseShared();
    EngineTest::TearDown();
  }

  void Advance(double seconds) {
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    realtime += seconds;
  }
  void Restart() {
    StSaveData::ResetRunState();
    engine::StoreDatabase::CloseShared();
    realtime = 0;
    LevelManager::CurrentLevel = 0;
  }
  // What the creation of a level scene does.
  void EnterLevel(int level) {
    LevelManager::CurrentLevel = level;
    StSaveData::OnLevelBegin();
  }

  std::vector<engine::AttributionEvent> Events() { return engine::AttributionService::StoredEvents(); }
  // The valued events that followed the latest event of that name (no value); empty if none.
  EventValues ValuesOfLast(const std::string& eventName) {
    auto events = Events();
    EventValues values;
    for (std::size_t i = events.size(); i-- > 0;) {
      if (events[i].name != eventName || events[i].value) continue;
      for (std::size_t k = i + 1; k < events.size() && events[k].value; ++k)
        values.emplace_back(events[k].name, *events[k].value);
      return values;
    }
    ADD_FAILURE() << "no event " << eventName;
    return values;
  }
  static std::string Value(const EventValues& values, const std::string& name) {
    for (const auto& [n, v] : values)
      if (n == name) return v;
    ADD_FAILURE() << "no value " << name;
    return {};
  }

  LocalTimePoint now;
  double realtime = 0;
};

}  // namespace ZEB::testing
