/*
 * Gives each test its own data directory and a newly built Engine, set up after the static
 * application settings and destroyed in TearDown.
 */
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

std::string FreshTestDir(const std::string& leaf) {
  const char* root = std::getenv("PB_TEST_TMP");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
  // Parameterised tests have names such as Inst/Suite.Case/0, and a slash left in would split the
  // name into nested directories.
  for (char& c : name)
    if (c == '/') c = '_';
  const std::filesystem::path dir = std::filesystem::path(root ? root : "/tmp/pawbridge-tests") / name / leaf;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

void EngineTest::SetUp() {
  engine::Log::SetConsoleEnabled(false);
  engine::Log::ClearEntries();
  engine::Application::SetHeadless(true);
  engine::Application::SetTargetFrameRate(30);
  engine::Application::SetPersistentDataPath(FreshTestDir());
  engine::Application::ClearQuit();
  // Built last, so the settings above are in place before the constructor runs.
  engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::TearDown() {
  engine_.reset();
  // The scale is set through a static call, so destroying the engine is not relied on to restore
  // it.
  engine::Time::SetTimeScale(1.f);
}

}  // namespace testing_support
