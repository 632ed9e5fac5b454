#pragma once
// A shipped level's solution replay (assets/replays), read as the game reads it.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "src/play/replay/Replay.h"

namespace play_test {

inline ZEB::Replay SolutionReplay(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "replays/Level%04d.json", level);
  ZEB::Replay replay;
  std::string error;
  EXPECT_TRUE(ZEB::Replay::Parse(engine::Resources::LoadText(name).value_or(""), name, replay, error)) << error;
  return replay;
}

}  // namespace play_test
