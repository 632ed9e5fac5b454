// Every seed of the fuzz corpus and every input that once crashed a reader, replayed through
// the fuzz entries in the normal build: each must be read or refused without a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> InputsOf(const std::string& target) {
  std::vector<std::string> files;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(PB_SOURCE_DIR) / "tests/fuzz" / kind / target;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file()) files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzCorpusTest : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(FuzzCorpusTest, EverySeedAndFormerCrashIsReadOrRefused) {
  const std::string dataDir = engine::Application::persistentDataPath();
  const auto inputs = InputsOf(GetParam().name);
  EXPECT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
  for (const std::string& file : inputs) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    SCOPED_TRACE(file);
    EXPECT_NO_THROW(GetParam().target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  engine::Application::SetPersistentDataPath(dataDir);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusTest, ::testing::ValuesIn(fuzz::AllTargets()),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
