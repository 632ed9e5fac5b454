/*
 * Gives one test an emptied directory by pointing the engine's persistent data path there on
 * construction and deleting it on destruction.
 */
#pragma once
// A private, empty data directory for one test; the shared store database is closed around it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine::testing {

class TempDataDir {
 public:
  TempDataDir() {
    const char* root = std::getenv("PB_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Names of parameterized tests contain '/', which would nest directories and leave the outer
    // one behind after cleanup.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps test processes that run at the same time apart.
    path_ = std::string(root ? root : "/tmp") + "/store-" + name + "-" + std::to_string(getpid());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    StoreDatabase::CloseShared();
    Application::SetPersistentDataPath(path_);
    Log::SetConsoleEnabled(false);
    Log::ClearEntries();
  }
  ~TempDataDir() {
    StoreDatabase::CloseShared();
    std::error_code ec;
    // The error_code overload does not throw when removal fails; an exception leaving this
    // destructor would end the process.
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string database() const { return path_ + "/" + StoreDatabase::kFileName; }

 private:
  std::string path_;
};

}  // namespace engine::testing
