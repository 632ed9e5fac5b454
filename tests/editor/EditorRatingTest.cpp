// What the rating says of the solver's figures beside the author's clear: the warning of a
// quicker way only where the solver's clear is much quicker or skips the author's drags.
#include <gtest/gtest.h>

#include "src/editor/EditorRating.h"

namespace {

using ZEB::SolveReport;
using ZEB::editor::Rate;

TEST(EditorRatingTest, WarnsOfAQuickerWayOnlyWhereThereIsOne) {
  SolveReport found;
  found.found = true;
  found.tried = 200;
  found.cleared = 50;
  found.clearTime = 4;
  found.window = 48;
  found.drags = 1;
  SolveReport twoDrags = found;
  twoDrags.drags = 2;
  SolveReport none;
  none.tried = 300;
  struct Case {
    const char* what;
    SolveReport report;
    std::optional<float> authorSeconds;
    int authorDrags;
    bool quicker;
  };
  const Case cases[] = {
      {"no clear found", none, 10.f, 1, false},
      {"not cleared by its author", twoDrags, std::nullopt, 0, false},
      {"about as quick as the author", twoDrags, 5.f, 2, false},
      {"much quicker than the author", twoDrags, 9.f, 2, true},
      {"one drag where the author needed three", found, 5.f, 3, true},
      {"one drag like the author", found, 5.f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ZEB::editor::Rating rating = Rate(c.report, c.authorSeconds, c.authorDrags);
    EXPECT_EQ(rating.quicker, c.quicker);
    EXPECT_EQ(rating.warning.empty(), !c.quicker);
    EXPECT_FALSE(rating.figures.empty());
  }
  EXPECT_NE(Rate(found, std::nullopt, 0).figures.find("25% of the drags tried clear"), std::string::npos);
  EXPECT_NE(Rate(none, std::nullopt, 0).figures.find("No clear found in 300"), std::string::npos);
}

}  // namespace
