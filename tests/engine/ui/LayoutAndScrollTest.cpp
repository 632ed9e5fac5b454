// Rect layout (anchors, pivot, offsets, outside moves) and the scroll view's normalised
// position, unrestricted movement, springs and inertia.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

TEST_F(UiTest, OffsetsAndAnchoredPositionDescribeTheSameRectangle) {
  RectTransform* panel = CreateRect("panel", &canvas->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  EXPECT_EQ(panel->size(), glm::vec2(200, 200));
  // Margins as a tall-screen limiter sets them: 30 at the bottom, 40 at the top.
  panel->SetOffsetMin({0, 30});
  panel->SetOffsetMax({0, -40});
  EXPECT_EQ(panel->size(), glm::vec2(200, 130));
  EXPECT_EQ(panel->offsetMin(), glm::vec2(0, 30));
  EXPECT_EQ(panel->offsetMax(), glm::vec2(0, -40));
  EXPECT_EQ(panel->anchoredPosition(), glm::vec2(0, -5));

  RectTransform* child = CreateRect("child", &panel->gameObject(), {0, 1}, {0, 1}, {10, -10}, {20, 20}, {0, 1});
  const auto corners = child->GetWorldCorners();         // canvas at the origin, scale 1
  EXPECT_EQ(glm::vec2(corners[1]), glm::vec2(-90, 50));  // top-left: 10 in from the panel's top-left

  // A move of the Transform (a tween, say) is a move of the anchored position.
  child->transform().SetLocalPosition(child->transform().localPosition() + glm::vec3(5, 0, 0));
  EXPECT_EQ(child->anchoredPosition(), glm::vec2(15, -10));
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_EQ(child->rect().w, 50.f);
}

TEST_F(UiTest, ScreenPointsMapIntoElements) {
  RectTransform* box = CreateRect("box", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {40, 40});
  box->transform().SetLocalScale({2, 2, 1});
  glm::vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*box, {170, 100}, local));
  EXPECT_NEAR(local.x, 10.f, 1e-4f);
  EXPECT_NEAR(local.y, 0.f, 1e-4f);
  EXPECT_TRUE(RectangleContainsScreenPoint(*box, {189, 100}));  // scaled to 80 wide
  EXPECT_FALSE(RectangleContainsScreenPoint(*box, {191, 100}));
}

// A pager-like view: one page (50 wide) visible, content two pages wide, elements placed by
// local position from the content's left edge.
class ScrollView : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* view = CreateRect("view", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    view->gameObject().AddComponent<Image>()->SetColor(Color::Clear());
    content = CreateRect("content", &view->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 50}, {0, 0.5f});
    scroll->content = content;
    scroll->viewport = view;
    scroll->vertical = false;
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollView, UnrestrictedNormalisedPositionGoesBeyondTheEnds) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.f);
  scroll->SetHorizontalNormalizedPosition(3.5f);  // page 3 of a looping pager
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 3.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -175.f);
  Frames(3);  // nothing pulls it back
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 3.5f);
  scroll->SetHorizontalNormalizedPosition(-0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 25.f);
}

TEST_F(ScrollView, ElasticContentSpringsBackAndClampedStops) {
  scroll->SetHorizontalNormalizedPosition(2.f);
  Frames(30);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.f, 0.01f);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetHorizontalNormalizedPosition(0.5f);
  scroll->SetVelocity({-5000, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.f);  // stopped at the right end
}

TEST_F(ScrollView, InertiaSlowsAndStops) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  int changes = 0;
  scroll->onValueChanged.AddListener([&](glm::vec2) { ++changes; });
  scroll->SetVelocity({100, 0});
  Frames(1);
  const float first = scroll->velocity().x;
  EXPECT_LT(first, 100.f);
  EXPECT_GT(content->anchoredPosition().x, 0.f);
  Frames(120);
  EXPECT_EQ(scroll->velocity().x, 0.f);
  EXPECT_GT(changes, 10);
}

TEST(RichTextParse, RunsCarryTheirStyleAndBadTagsStayText) {
  auto runs = ParseRichText("a<color=yellow>b<b>c</b></color><size=20>d</size>");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_FALSE(runs[0].color);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(*runs[1].color, Color(1, 1, 0, 1));
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(*runs[2].color, Color(1, 1, 0, 1));
  EXPECT_EQ(runs[3].size, 20.f);
  EXPECT_FALSE(runs[3].color);

  struct Case {
    const char* in;
    const char* plain;
  };
  for (const Case& c :
       {Case{"<color=nocolour>x</color>", "<color=nocolour>x</color>"}, Case{"a</b>", "a</b>"},
        Case{"<b>a</i></b>", "a</i>"}, Case{"1 < 2 > 0", "1 < 2 > 0"}, Case{"<size=-3>x</size>", "<size=-3>x</size>"},
        Case{"<color=#ff0000>x", "x"}, Case{"<u>x</u>", "<u>x</u>"}})
    EXPECT_EQ(StripRichText(c.in), c.plain) << c.in;
  EXPECT_EQ(ParseRichText("<b>x</b>", false)[0].text, "<b>x</b>");
}

}  // namespace
}  // namespace engine::ui
