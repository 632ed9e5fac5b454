// The labels drawn over the sky (the level's title, the clear timer running and stopped, the
// failure cue) read on every sky a player can have: each world's and each sky colour of the
// themes, top and bottom of the gradient. A label reads when it stands out from the sky, or when
// its rim does and the label stands out from its rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "src/menus/ColorPalette.h"
#include "src/play/level/LevelText.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/FailureCue.h"
#include "src/scenes/GameBoot.h"
#include "src/scenes/WorldScenery.h"
#include "tests/support/EngineFixture.h"

namespace {

// WCAG's contrast ratio of two opaque colours (1 to 21).
float Luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Large bold labels: WCAG's 3:1 for large text.
constexpr float kReadable = 3.f;

class LabelContrastTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::RegisterGame();
  }
};

TEST_F(LabelContrastTest, TheLabelsOverTheSkyReadOnEverySkyOfEveryTheme) {
  std::string error;
  ASSERT_TRUE(ZEB::StartGame(1, "", error)) << error;
  Frames(2);
  struct Shown {
    std::string what;
    engine::Color color;
    const engine::ui::Text* label;
  };
  std::vector<Shown> labels;
  const ZEB::LevelText* title = engine::FindObjectOfType<ZEB::LevelText>();
  ASSERT_TRUE(title && title->text);
  labels.push_back({"level title", title->text->color(), title->text.get()});
  const ZEB::ClearTimer* timer = ZEB::ClearTimer::Ins();
  ASSERT_TRUE(timer && timer->display);
  // The timer's colours are its rich-text tags: white while running, yellow once stopped.
  labels.push_back({"timer running", engine::Color::White(), timer->display.get()});
  labels.push_back({"timer stopped", engine::Color(1, 1, 0, 1), timer->display.get()});
  const ZEB::FailureCue* cue = ZEB::FailureCue::Ins();
  ASSERT_TRUE(cue && cue->label);
  const auto* oops = cue->label->GetComponent<engine::ui::Text>();
  ASSERT_NE(oops, nullptr);
  labels.push_back({"failure cue", oops->color(), oops});

  std::vector<std::pair<std::string, engine::Color>> skies;
  for (int world = 0; world < ZEB::WORLD_COUNT; ++world) {
    skies.push_back({"world " + std::to_string(world) + " top", ZEB::WorldSkyTop(world)});
    skies.push_back({"world " + std::to_string(world) + " bottom", ZEB::WorldSkyBottom(world)});
  }
  const auto* palette = engine::Resources::Load<ZEB::ColorPalette>(ZEB::ColorPalette::RESOURCE_NAME);
  ASSERT_TRUE(palette && !palette->entries.empty());
  for (const ZEB::ColorParams& theme : palette->entries) {
    ASSERT_TRUE(theme.skyBox) << theme.name;
    skies.push_back({theme.name + " top", theme.skyBox->color});
    skies.push_back({theme.name + " bottom", theme.skyBox->bottomColor});
  }

  for (const Shown& l : labels) {
    const bool rimmed = l.label->outlineWidth > 0 && l.label->outlineColor.a > 0;
    for (const auto& [sky, color] : skies) {
      const bool plain = Contrast(l.color, color) >= kReadable;
      const bool byRim = rimmed && Contrast(l.label->outlineColor, color) >= kReadable &&
                         Contrast(l.color, l.label->outlineColor) >= kReadable;
      EXPECT_TRUE(plain || byRim) << l.what << " on " << sky << ": " << Contrast(l.color, color) << ":1";
    }
  }
}

}  // namespace
