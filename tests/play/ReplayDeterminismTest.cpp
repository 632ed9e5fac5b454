// A solution replayed gives the same play every time: in a fresh engine, again in the same
// engine after a first play, and after a retry from the clear screen. Nothing of a play may
// linger into the next one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/replay/Replay.h"
#include "src/scenes/GameBoot.h"
#include "tests/play/SolutionReplay.h"
#include "tests/support/EngineFixture.h"

namespace {

// What a play leaves: its outcome and where every kitten and animal ended.
struct PlayEnd {
  ZEB::ReplayResult result;
  std::vector<glm::vec3> kitties;
  std::vector<glm::vec2> animals;  // (length, angle)

  bool operator==(const PlayEnd& o) const {
    return result.outcome == o.result.outcome && result.frames == o.result.frames &&
           result.clearTime == o.result.clearTime && kitties == o.kitties && animals == o.animals;
  }
};

std::ostream& operator<<(std::ostream& os, const PlayEnd& e) {
  os << e.result.Line() << " (" << e.result.frames << " frames, " << e.result.clearTime << " s); kittens";
  for (const glm::vec3& p : e.kitties) os << " (" << p.x << ", " << p.y << ")";
  os << "; animals";
  for (const glm::vec2& a : e.animals) os << " (" << a.x << " long at " << a.y << ")";
  return os;
}

class ReplayDeterminismTest : public testing_support::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::RegisterGame();
  }
  // Drops the engine and starts a new one, as a new run of the game would.
  void FreshEngine() {
    TearDown();
    SetUp();
  }
  static ZEB::Replay Solution(int level) { return play_test::SolutionReplay(level); }
  PlayEnd Play(const ZEB::Replay& replay) {
    PlayEnd end;
    end.result = ZEB::PlayReplay(engine(), replay);
    if (const ZEB::KittyManager* kitties = ZEB::KittyManager::Ins())
      for (const ZEB::Kitty* k : kitties->RList())
        if (k) end.kitties.push_back(k->transform().position());
    if (ZEB::StretchAnimalManager* animals = ZEB::StretchAnimalManager::Ins())
      for (const ZEB::StretchAnimal* a : animals->list())
        if (a) end.animals.push_back({a->Width(), a->Angle()});
    return end;
  }
};

TEST_P(ReplayDeterminismTest, SolutionPlaysAlikeInFreshEnginesAgainAndAfterARetry) {
  const ZEB::Replay replay = Solution(GetParam());
  const PlayEnd first = Play(replay);
  ASSERT_EQ(first.result.outcome, ZEB::ReplayOutcome::Cleared) << first;
  EXPECT_FALSE(first.kitties.empty());

  // Again in the same engine, straight after the clear.
  EXPECT_EQ(Play(replay), first);

  // A retry from the clear screen reloads the level; the replay then plays on the reloaded one.
  ASSERT_TRUE(ZEB::GameClearScreen::Ins());
  ZEB::GameClearScreen::Ins()->RetryLevel();
  // Compared by id: the reloaded level's observer may take the freed one's address.
  const std::uint64_t before = ZEB::GameEndObserver::Ins()->GetInstanceID();
  ASSERT_TRUE(engine().RunUntil(
      [&] {
        const auto& seq = ZEB::NextSceneLoadHandler::seq;
        const ZEB::GameEndObserver* now = ZEB::GameEndObserver::Ins();
        return now && now->GetInstanceID() != before && !(seq && seq->IsActive());
      },
      60));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Play(replay), first);

  // And in a new engine, twice.
  FreshEngine();
  EXPECT_EQ(Play(replay), first);
  FreshEngine();
  EXPECT_EQ(Play(replay), first);
}

// The first level, and the one with two kittens in one box.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, ReplayDeterminismTest, ::testing::Values(1, 5));

}  // namespace
