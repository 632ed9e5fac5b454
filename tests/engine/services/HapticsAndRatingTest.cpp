// The selection haptic and the app-rating prompt's rules.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/services/RatingPrompt.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreDatabase.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::RatingPrompt;

// The prompt takes its time from `now` through an injected clock, so a test lets days pass by
// moving that field and never waits.
class RatingPromptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::StoreDatabase::CloseShared();
    // The tests rely on both numbers: the third counted event allows a request, and after a
    // showing 29 days are too few while 29 + 1 = 30 are enough.
    RatingPrompt::SetRules({3, 30});
    // The lambda holds `this`, so TearDown must replace the clock before the fixture is destroyed,
    // or a later call would read a dead object.
    RatingPrompt::SetClock([this] { return now; });
    RatingPrompt::ResetState();
  }
  void TearDown() override {
    RatingPrompt::SetClock({});
    engine::StoreDatabase::CloseShared();
    EngineTest::TearDown();
  }
  void Days(int d) { now += std::chrono::hours(24 * d); }

  std::chrono::system_clock::time_point now{std::chrono::hours(24 * 20000)};
};

// Two calls give a selection count of 2 while the rumble count stays 0, so the two counters are
// separate.
TEST(HapticsTest, EveryTickIsCountedWithoutAController) {
  engine::Haptics::ResetCounts();
  engine::Haptics::Selection();
  engine::Haptics::Selection();
  EXPECT_EQ(engine::Haptics::selectionCount(), 2);
  EXPECT_EQ(engine::Haptics::rumbleCount(), 0);
}

TEST_F(RatingPromptTest, ShowsAfterEnoughEventsAtMostOnceInThePeriod) {
  RatingPrompt::CountEvent("LevelClear");
  RatingPrompt::CountEvent("LevelClear");
  EXPECT_FALSE(RatingPrompt::RequestReview());
  RatingPrompt::CountEvent("LevelClear");
  EXPECT_TRUE(RatingPrompt::RequestReview());
  EXPECT_TRUE(RatingPrompt::isShowing());
  EXPECT_NE(engine::FindGameObject("[RatingDialog]"), nullptr);
  EXPECT_FALSE(RatingPrompt::RequestReview());  // already on screen

  RatingPrompt::Respond(RatingPrompt::Answer::Later);
  Frames(1);
  EXPECT_FALSE(RatingPrompt::isShowing());
  EXPECT_EQ(engine::FindGameObject("[RatingDialog]"), nullptr);
  Days(29);
  EXPECT_FALSE(RatingPrompt::RequestReview());
  Days(1);
  engine::StoreDatabase::CloseShared();  // a new run: the state was stored
  // Answering Later keeps the three events, so only the period had to pass before the prompt may
  // show again.
  EXPECT_EQ(RatingPrompt::eventCount(), 3);
  EXPECT_TRUE(RatingPrompt::RequestReview());
}

TEST_F(RatingPromptTest, NeverAgainAfterRatingOrDeclining) {
  for (auto answer : {RatingPrompt::Answer::Rate, RatingPrompt::Answer::Never}) {
    RatingPrompt::ResetState();
    for (int i = 0; i < 3; ++i) RatingPrompt::CountEvent("LevelClear");
    ASSERT_TRUE(RatingPrompt::RequestReview());
    RatingPrompt::Respond(answer);
    // With 400 days gone and a fourth event, both rules are met, so only the stored answer can
    // explain the refusal.
    Days(400);
    RatingPrompt::CountEvent("LevelClear");
    EXPECT_FALSE(RatingPrompt::RequestReview());
  }
}

TEST_F(RatingPromptTest, ADamagedTimeCountsAsNever) {
  for (int i = 0; i < 3; ++i) RatingPrompt::CountEvent("LevelClear");
  // The three events are already counted, so the unreadable time is the one thing that could hold
  // the prompt back.
  engine::PreferenceStore::SetString(RatingPrompt::kLastShownKey, "yesterday");
  EXPECT_TRUE(RatingPrompt::RequestReview());
}

}  // namespace
