/*
 * Takes a menu test from a known state back to one: SetUp copies the configuration record and
 * clears the store and run state, and TearDown puts the copied fields back. In between, LoadLevel
 * builds a scene and fills `frame`, and a test sends pointer and key events through `input`, timed
 * with Now. A subclass must call this SetUp before it changes the record, or its changes would be
 * saved as the original.
 */
#pragma once
// A fresh engine with the game's templates, an empty store, a scripted pointer, and a level
// scene built from the level frame (which carries every menu of a level). Changes a test makes
// to the configuration record are undone afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/services/AttributionService.h"
#include "engine/store/StoreDatabase.h"
#include "src/menus/ClearPrizeseUI.h"
#include "src/menus/NewSkinGetUI.h"
#include "src/menus/SkinButtonList.h"
#include "src/menus/SkinButtonUI.h"
#include "src/menus/SkinChangeUI.h"
#include "src/play/level/Data.h"
#include "src/play/skin/SkinTable.h"
#include "src/records/StSaveData.h"
#include "src/scenes/LevelFrame.h"
#include "src/scenes/templates/KittyTemplates.h"
#include "src/scenes/templates/MenuTemplates.h"
#include "src/scenes/templates/StretchAnimalTemplates.h"
#include "tests/support/EngineFixture.h"

namespace menus_test {

class MenusTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::StoreDatabase::CloseShared();
    // Fatal, since the next line reads through the pointer.
    ASSERT_NE(ZEB::Data::Ins(), nullptr);
    saved_ = *ZEB::Data::Ins();
    engine().SetInputSource(&input);
    ZEB::RegisterStretchAnimalTemplates();
    ZEB::RegisterKittyTemplates();
    ZEB::RegisterMenuTemplates();
    ZEB::SkinTable::Forget();
    ZEB::StSaveData::ResetRunState();
    engine::AttributionService::ClearStoredEvents();
  }
  void TearDown() override {
    RestoreData();
    ZEB::SkinTable::Forget();
    ZEB::StSaveData::ResetRunState();
    engine::StoreDatabase::CloseShared();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    EngineTest::TearDown();
  }

  // A level scene: the frame (with the menus), then `content`, then one frame.
  void LoadLevel(const std::function<void(ZEB::LevelFrame&)>& content = {}) {
    // Each call registers a new name, so a second level in one test doesn't meet the first one's
    // builder. `content` is captured by value, so the builder holds its own copy.
    engine::SceneManager::RegisterUnlisted("MenusTestLevel" + std::to_string(++scenes_),
                                           [this, content](engine::Scene) {
                                             frame = ZEB::BuildLevelFrame();
                                             if (content) content(frame);
                                           });
    engine::SceneManager::LoadScene("MenusTestLevel" + std::to_string(scenes_));
    Frames(1);
  }

  // The number of the next frame to run. Events for the frames after it take Now() + 1 and so on.
  std::uint64_t Now() const { return engine::Time::frameCount() + 1; }

  engine::ScriptedInput input;
  ZEB::LevelFrame frame;

 private:
  // Restores just the fields that Saved holds. A test that changes another field needs it added to
  // Saved, to its assignment and here, or the change leaks into later tests.
  void RestoreData() {
    ZEB::Data& d = *ZEB::Data::Ins();
    d.stageParamsList = saved_.stageParamsList;
    d.modelParams = saved_.modelParams;
    d.backGrounMusic = saved_.backGrounMusic;
    d.BGM = saved_.BGM;
    d.ignoreAdCount = saved_.ignoreAdCount;
  }
  struct Saved {
    std::vector<ZEB::StageParams> stageParamsList;
    std::vector<std::string> modelParams, backGrounMusic;
    bool BGM = true;
    int ignoreAdCount = 3;
    Saved& operator=(const ZEB::Data& d) {
      stageParamsList = d.stageParamsList;
      modelParams = d.modelParams;
      backGrounMusic = d.backGrounMusic;
      BGM = d.BGM;
      ignoreAdCount = d.ignoreAdCount;
      return *this;
    }
  } saved_;
  int scenes_ = 0;
};

}  // namespace menus_test
