/*
 * Checks that a label with its default lifetime of -1 is still active and keeps its source name
 * after 90 frames, so a negative lifetime must start no countdown.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/ui/UiHelpers.h"
#include "tests/support/EngineFixture.h"

namespace {

using FastInstTextLabelTest = testing_support::EngineTest;

TEST_F(FastInstTextLabelTest, IsNeverReleasedByItself) {
  auto* label = engine::CreateGameObject("label")->AddComponent<KW::FastInstTextLabel>();
  EXPECT_FLOAT_EQ(label->autoDestroy_sec, -1.f);
  label->SetSourcePf("DamageLabel");
  Frames(90);
  EXPECT_EQ(label->SourcePf(), "DamageLabel");
  EXPECT_TRUE(engine::Ref<KW::FastInstTextLabel>(label));
  EXPECT_TRUE(label->gameObject().activeSelf());
}

}  // namespace
