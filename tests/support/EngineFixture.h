#pragma once
// A fresh engine per test: quiet console, empty log sink, a private data directory, the
// virtual clock at 30 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace testing_support {

// A directory unique to the running test, emptied before use.
std::string FreshTestDir(const std::string& leaf = "data");

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Frames(int n) { engine_->RunFrames(n); }
  engine::Engine& engine() { return *engine_; }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
