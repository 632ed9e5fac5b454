/*
 * Writes one entry at each of three levels, then checks their order, their levels, a search by
 * partial text and a count by level.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, SinkKeepsEntriesInOrderWithLevels) {
  engine::Log::SetConsoleEnabled(false);
  engine::Log::ClearEntries();
  engine::Log::Info("one");
  engine::Log::Warning("two");
  engine::Log::Error("three");
  ASSERT_EQ(engine::Log::Entries().size(), 3u);
  EXPECT_EQ(engine::Log::Entries()[1].level, engine::LogLevel::Warning);
  EXPECT_TRUE(engine::Log::Contains("thr"));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
}
