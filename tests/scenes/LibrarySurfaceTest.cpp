// Library surface that the game itself does not lean on: the walk over every enumeration of
// the two code bases, and the acting data asset.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/framework/log/EX_Log.h"
#include "src/framework/log/SDebug.h"
#include "src/framework/settings/PublishLevel.h"
#include "src/math/Direction.h"
#include "src/menus/LoopPager.h"
#include "src/menus/StageSelect.h"
#include "src/play/RetryMode.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/replay/Replay.h"
#include "src/ui/ButtonAssets.h"
#include "src/ui/anim/FPSCounter.h"
#include "src/ui/anim/FuncSO.h"
#include "src/util/EX_Enum.h"

namespace {

// Both walks visit every value once, in ascending order of the underlying values.
template <class T>
void ExpectWalksAll(std::size_t count) {
  std::vector<long long> kw, zeb;
  KW::EnumKW::ForEach<T>([&](T v) { kw.push_back(static_cast<long long>(v)); });
  ZEB::EX_Enum::ForEach<T>([&](T v) { zeb.push_back(static_cast<long long>(v)); });
  EXPECT_EQ(kw, zeb);
  EXPECT_EQ(kw.size(), count);
  EXPECT_EQ(std::set<long long>(kw.begin(), kw.end()).size(), count) << "each value once";
  EXPECT_TRUE(std::is_sorted(kw.begin(), kw.end()));
}

TEST(LibrarySurfaceTest, EveryEnumerationOfBothCodeBasesCanBeWalked) {
  ExpectWalksAll<KW::Direction>(9);
  ExpectWalksAll<KW::SLog>(13);
  ExpectWalksAll<ZEB::Log>(1);
  ExpectWalksAll<KW::PublishLevel>(5);
  ExpectWalksAll<KW::SE::Key>(6);
  ExpectWalksAll<KW::FPSCounter::Anchor>(4);
  ExpectWalksAll<ZEB::HorizontalLoop_ScrollRectContent::Mode>(4);
  ExpectWalksAll<ZEB::StageSelectUI::CardState>(4);
  ExpectWalksAll<ZEB::Kitty::SpeedMode>(3);
  ExpectWalksAll<ZEB::RetryMode>(3);
  ExpectWalksAll<ZEB::ReplayOutcome>(3);
}

// An acting asset, used through its base as a caller holding a FuncSO<T1> would.
class CountingFunc : public KW::FuncSO<std::vector<int>&> {
 public:
  void Initialize(std::vector<int>& owner) override { owner.assign(1, 0); }
  void Execute(std::vector<int>& owner) override { owner.push_back(static_cast<int>(owner.size())); }
};

TEST(LibrarySurfaceTest, AnActingAssetPreparesAndActsOnItsOwner) {
  CountingFunc func;
  KW::FuncSO<std::vector<int>&>& base = func;
  std::vector<int> owner{7, 7, 7};
  base.Initialize(owner);
  base.Execute(owner);
  base.Execute(owner);
  EXPECT_EQ(owner, (std::vector<int>{0, 1, 2}));
  std::string error;
  EXPECT_TRUE(base.Deserialize(nlohmann::json::object(), error));
}

}  // namespace
