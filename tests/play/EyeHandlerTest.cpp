// Eye looks: holds, priorities, the in-between look, and the asset's checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "src/play/eye/EyeHandler.h"
#include "tests/support/EngineFixture.h"

namespace play_test {
namespace {

using ZEB::EyeData;

// Drives an eye handler over two bare sprite renderers, with three looks made by hand and no
// animal around them. Tests apply a look, move time on with Tick, and compare the shown and
// waiting looks by address, so two looks with equal content still count as different. The last
// test leaves the handler aside and loads a whole set of looks from JSON, then breaks one entry at
// a time.
class EyeHandlerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    right = engine::CreateGameObject("R")->AddComponent<engine::SpriteRenderer>();
    left = engine::CreateGameObject("L")->AddComponent<engine::SpriteRenderer>();
    handler = std::make_unique<ZEB::EyeHandler>(right, left);
    low.eye = "eye_open";
    low.freezeSec = 0.5f;
    low.priority = 0;
    high.eye = "eye_limit";
    high.leftEyeIfNeed = "eye_wink";
    high.flipLeftEye = true;
    high.freezeSec = 0.5f;
    high.priority = 2;
    blink.eye = "eye_wink";
    blink.freezeSec = 0.1f;
  }
  // Frame time for the handler's Tick.
  void Tick(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // The handler takes its step from the engine's frame time, so that is set before each call;
      // no engine frame runs here.
      engine::Time::Internal().deltaTime = dt;
      handler->Tick();
    }
  }
  engine::SpriteRenderer* right = nullptr;
  engine::SpriteRenderer* left = nullptr;
  std::unique_ptr<ZEB::EyeHandler> handler;
  EyeData low, high, blink;
};

TEST_F(EyeHandlerTest, LowerPriorityWaitsForTheHoldHigherOrEqualShowsAtOnce) {
  handler->TryApplyBoth(&high);
  EXPECT_EQ(handler->rightEye.current(), &high);
  handler->TryApplyRight(&low);
  EXPECT_EQ(handler->rightEye.current(), &high);
  EXPECT_EQ(handler->rightEye.next(), &low);
  // The hold of 0.5 s has 0.2 s left after this tick, so the waiting look must not show yet. The
  // second tick of 0.3 s uses up the rest.
  Tick(0.3f);
  EXPECT_EQ(handler->rightEye.current(), &high);
  Tick(0.3f);
  EXPECT_EQ(handler->rightEye.current(), &low);
  EXPECT_EQ(handler->rightEye.next(), nullptr);

  // A copy has the same priority but another address, so the handler sees a different look and not
  // the one already shown.
  EyeData equal = low;
  handler->TryApplyRight(&equal);  // same priority during low's hold: at once
  EXPECT_EQ(handler->rightEye.current(), &equal);
}

TEST_F(EyeHandlerTest, ApplyingTheShownLookKeepsItsHold) {
  handler->TryApplyRight(&low);
  Tick(0.4f);
  handler->TryApplyRight(&low);
  // 0.5 s less the 0.4 s already passed leaves 0.1 s. A restarted hold would read 0.5, and a look
  // applied again every frame would then never give way.
  EXPECT_NEAR(handler->rightEye.freezeRestSec, 0.1f, 1e-6);
}

TEST_F(EyeHandlerTest, InBetweenLookShowsFirst) {
  low.prev = &blink;
  handler->TryApplyRight(&low);
  EXPECT_EQ(handler->rightEye.current(), &blink);
  EXPECT_EQ(handler->rightEye.next(), &low);
  EXPECT_FLOAT_EQ(handler->rightEye.freezeRestSec, 0.1f);
  // The tick is exactly as long as the blink's hold, and that is enough to end it. The look behind
  // it then starts with its own full 0.5 s.
  Tick(0.1f);
  EXPECT_EQ(handler->rightEye.current(), &low);
  EXPECT_FLOAT_EQ(handler->rightEye.freezeRestSec, 0.5f);
  EXPECT_EQ(right->sprite()->name, "eye_open");
}

TEST_F(EyeHandlerTest, InBetweenLookWithoutHoldGivesWayNextFrame) {
  // Even with no hold the blink is shown when applied; the first tick, here 0.03 s, replaces it.
  blink.freezeSec = 0;
  low.prev = &blink;
  handler->TryApplyRight(&low);
  Tick(0.03f);
  EXPECT_EQ(handler->rightEye.current(), &low);
}

TEST_F(EyeHandlerTest, LeftEyeUsesItsOwnPictureAndMirrorWhenGiven) {
  handler->TryApplyBoth(&high);
  EXPECT_EQ(right->sprite()->name, "eye_limit");
  EXPECT_EQ(left->sprite()->name, "eye_wink");
  EXPECT_TRUE(left->flipX);
  EXPECT_FALSE(right->flipX);
  handler->TryApplyBoth(&low);  // higher-or-equal rule: low waits on both eyes
  Tick(0.5f);
  EXPECT_EQ(left->sprite()->name, "eye_open");  // no separate left picture: both show `eye`
  // The mirror set by the earlier look must be taken back, or the plain picture would stay
  // flipped.
  EXPECT_FALSE(left->flipX);
}

TEST(EyeSOTest, LoadsLinksAndRefusesBrokenLooks) {
  auto look = [](const char* eye) { return nlohmann::json{{"eye", eye}, {"freezeSec", 0.2}, {"priority", 1}}; };
  nlohmann::json j;
  // Every listed look gets a valid entry first, so each refusal below comes from the one change
  // made to it.
  for (const char* name : ZEB::EyeSO::LOOK_NAMES) j[name] = look("eye_open");
  j["sleep"]["prev"] = "wink";
  j["limit"]["color"] = "#ff000080";
  ZEB::EyeSO so;
  std::string error;
  ASSERT_TRUE(so.Deserialize(j, error)) << error;
  // The name "wink" becomes a pointer to the look inside the same object, so the link is good only
  // while `so` lives.
  EXPECT_EQ(so.sleep.prev, &so.wink);
  EXPECT_FLOAT_EQ(so.limit.color.r, 1);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(so.limit.color.a, 128 / 255.f, 1e-6);

  const std::pair<std::function<void(nlohmann::json&)>, std::string> broken[] = {
      {[](nlohmann::json& b) { b.erase("wink"); }, "look 'wink' is missing"},
      {[](nlohmann::json& b) { b["open"]["prev"] = "blink"; }, "look 'open', field 'prev': no look named 'blink'"},
      {[](nlohmann::json& b) { b["close"]["priority"] = "high"; }, "look 'close', field 'priority'"},
      {[](nlohmann::json& b) { b["close"]["freezeSec"] = -1; }, "look 'close', field 'freezeSec'"},
      {[](nlohmann::json& b) { b["open"]["color"] = "blue-ish"; }, "look 'open', field 'color'"},
  };
  for (const auto& [breakIt, message] : broken) {
    // Each case breaks a fresh copy, so damage doesn't build up from one case to the next.
    nlohmann::json b = j;
    breakIt(b);
    ZEB::EyeSO bad;
    std::string why;
    EXPECT_FALSE(bad.Deserialize(b, why));
    EXPECT_NE(why.find(message), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace play_test
