// The clear timer's label, the clear screen's time and prize, and the refusal of broken level
// and replay files.
#include <gtest/gtest.h>

#include "engine/core/CsFormat.h"
#include "src/play/level/LevelFile.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/replay/Replay.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks the time texts and the prize gauge as plain functions, the timer's label in a small
// scene, and the level and replay parsers on text held in memory. Most tests are tables of input
// and expected output run through one loop. Times are cut to hundredths, never rounded, and the
// timer label and the clear screen must agree on them. The label's colour tells the state: yellow
// when stopped, white when running.
TEST(ClearTimerTest, LabelShowsMinutesSecondsHundredthsInTheStateColour) {
  EXPECT_EQ(ZEB::ClearTimer::FormatLapse(0, true), "<color=yellow>00:00:00</color>");
  EXPECT_EQ(ZEB::ClearTimer::FormatLapse(61.5f, false), "<color=white>01:01:50</color>");
  // The label has no hours: 3725.5 seconds are 62 minutes and 5.5 seconds, and 62 minutes show as
  // 02.
  EXPECT_EQ(ZEB::ClearTimer::FormatLapse(3725.5f, true), "<color=yellow>02:05:50</color>");
  EXPECT_EQ(ZEB::ClearTimer::FormatLapse(0.999f, true), "<color=yellow>00:00:99</color>");
  // The plain number format knows no minutes, so the same times stay whole counts of seconds here.
  EXPECT_EQ(engine::CsFormat::Format("{0:F2} sec", 61.5f), "61.50 sec");
  EXPECT_EQ(engine::CsFormat::Format("{0:F2} sec", 3725.5f), "3725.50 sec");
}

// The clear screen's time shows what the timer showed: the same truncated hundredths.
TEST(ClearTimerTest, TheClearTimeAgreesWithTheTimerLabel) {
  // Rounding would turn 11.959 into 11.96 and 0.999 into 1.00. 9.2 tests the other side: as a
  // float it is slightly below 9.2, so cutting it without care would show 9.19 instead of 9.20.
  const std::tuple<float, const char*, const char*> cases[] = {{11.959f, "11.95", "00:11:95"},
                                                               {0.999f, "0.99", "00:00:99"},
                                                               {61.5f, "61.50", "01:01:50"},
                                                               {9.2f, "9.20", "00:09:20"}};
  for (const auto& [seconds, result, label] : cases) {
    EXPECT_EQ(ZEB::ClearTimer::FormatSeconds(seconds), result) << seconds;
    EXPECT_EQ(ZEB::ClearTimer::FormatLapse(seconds, true), std::string("<color=yellow>") + label + "</color>")
        << seconds;
  }
}

class ClearTimerLabelTest : public testing_support::EngineTest {};

// The label on screen is the lapse as formatted, whatever it held before, running or stopped.
TEST_F(ClearTimerLabelTest, TheLabelShowsTheLapseAsItRunsAndStops) {
  engine::GameObject* go = engine::CreateGameObject("Timer");
  auto* label = go->AddComponent<engine::ui::Text>("a longer text than any lapse, to be written over in place");
  auto* timer = go->AddComponent<ZEB::ClearTimer>();
  timer->display = label;
  // The second value is the stopped flag, so both colours occur. The negative lapse has no text
  // spelled out; the label only has to agree with FormatLapse.
  const std::pair<float, bool> cases[] = {{0.f, true}, {61.5f, false}, {-1.25f, false}, {3725.5f, true}, {9.2f, false}};
  for (const auto& [lapse, stopped] : cases) {
    // The fields are set directly and Refresh is called by hand, so the label is tested without
    // the clock.
    timer->lapseTime = lapse;
    timer->isStop = stopped;
    timer->Refresh();
    EXPECT_EQ(label->text(), ZEB::ClearTimer::FormatLapse(lapse, stopped)) << lapse;
  }
  // The last case left 9.2 here, which would satisfy the check for more than 0 even if the clock
  // never ran.
  timer->lapseTime = 0;
  timer->StartClock();
  Frames(4);
  EXPECT_GT(timer->lapseTime, 0.f);
  EXPECT_EQ(label->text(), ZEB::ClearTimer::FormatLapse(timer->lapseTime, false));
  timer->StopClock();
  // No frame runs between StopClock and this check, so stopping must repaint the label at once,
  // from white to yellow.
  EXPECT_EQ(label->text(), ZEB::ClearTimer::FormatLapse(timer->lapseTime, true));
}

TEST(GameClearScreenTest, ThePrizeGaugeIsFullExactlyAtAClearThatOffersASkin) {
  using ZEB::GameClearScreen;
  const std::vector<int> prizes{2, 4, 6, 10};  // the unlock levels of skins 1 to 4
  // One clear: the level, the prizes still open at that point, and the gauge in percent before and
  // after it.
  struct Case {
    int level;
    std::vector<int> pending;  // unlock levels of the skins still locked
    std::pair<int, int> step;
  };
  // The gauge runs from the last prize level to the next one still locked, in equal steps. Level 7
  // lies between 6 and 10, four clears of 25 each, so it goes from 0 to 25, and level 10 goes from
  // 75 to 100. With only 6 and 10 locked, level 3 starts a run of four after level 2. With no
  // prize ahead the steps are 20: level 57 is the second of its five, from 20 to 40.
  const Case cases[] = {
      {1, prizes, {0, 50}},
      {2, prizes, {50, 100}},
      {3, prizes, {0, 50}},
      {7, prizes, {0, 25}},
      {10, prizes, {75, 100}},
      {3, {6, 10}, {0, 25}},  // skin 2 already unlocked: the gauge counts towards level 6
      // No prize to come (after the last one, or every skin unlocked): runs of five levels.
      {11, prizes, {0, 20}},
      {5, {}, {80, 100}},
      {57, {}, {20, 40}},
      {60, {}, {80, 100}},
  };
  for (const Case& c : cases) {
    const auto step = GameClearScreen::PrizeStepAt(c.level, prizes, c.pending);
    EXPECT_EQ(std::make_pair(step.from, step.to), c.step) << c.level;
    // A locked skin counts as still to come only if its level is this one or later. At level 11
    // every prize level has passed, so none is pending although the list isn't empty.
    const bool pending = std::any_of(c.pending.begin(), c.pending.end(), [&](int l) { return l >= c.level; });
    const bool offers = std::count(c.pending.begin(), c.pending.end(), c.level) > 0;
    // Without a prize ahead the gauge still fills at every fifth level, such as 5 or 60, where no
    // skin is offered, so the rule is checked only when one is pending.
    if (pending) {
      EXPECT_EQ(step.to == 100, offers) << c.level;
    }
  }
}

TEST(LevelFileTest, ReadsEveryKind) {
  ZEB::LevelFile level;
  std::string error;
  ASSERT_TRUE(ZEB::LevelFile::Parse(R"({"name": "L", "world": 4, "objects": [
      {"kind": "floor", "x0": -1, "x1": 1, "top": 0, "thickness": 1.5},
      {"kind": "ramp", "x0": -1, "y0": 0, "x1": 1, "y1": 1},
      {"kind": "wall", "x": 2, "bottom": 0, "top": 1.5, "width": 0.3},
      {"kind": "cat", "x": 0, "y": 0, "faceRight": false, "enemy": true},
      {"kind": "kitty", "x": 0, "y": 1, "walkLeft": true, "speed": "High"},
      {"kind": "goalBox", "x": 1, "y": 0, "maxKitty": 2},
      {"kind": "flipBox", "x": 1, "y": 0, "walkLeft": true, "noJump": true},
      {"kind": "explodeBox", "x": 1, "y": 0}, {"kind": "star", "x": 1, "y": 0},
      {"kind": "killZone", "top": -8}, {"kind": "tutorialHand", "show": false},
      {"kind": "camera", "x": 1, "y": 2}]})",
                                    "L.json", level, error))
      << error;
  // at() throws on an empty list, so an object that was not read fails the test instead of being
  // read out of bounds.
  EXPECT_FLOAT_EQ(level.floors.at(0).thickness, 1.5f);
  EXPECT_FLOAT_EQ(level.ramps.at(0).y1, 1);
  // The ramp in the text gives no thickness, so this is the default.
  EXPECT_FLOAT_EQ(level.ramps.at(0).thickness, 0.5f);
  EXPECT_FLOAT_EQ(level.walls.at(0).width, 0.3f);
  // The speed is written as a word and kept as a number: "High" becomes 2.
  EXPECT_EQ(level.kitties.at(0).speed, 2);
  EXPECT_TRUE(level.kitties.at(0).walkLeft);
  EXPECT_TRUE(level.cats.at(0).enemy);
  EXPECT_EQ(level.goalBoxes.at(0).maxKitty, 2);
  EXPECT_FALSE(level.showTutorialHand);
  EXPECT_FLOAT_EQ(level.killZoneTop, -8);
  EXPECT_FLOAT_EQ(level.camera.y, 2);
  EXPECT_EQ(level.world, 4);

  // The level above switches the hand off, so its two positions are read from a second one.
  ZEB::LevelFile shown;
  ASSERT_TRUE(ZEB::LevelFile::Parse(R"({"name": "L", "objects": [{"kind": "kitty", "x": 0, "y": 0},
      {"kind": "tutorialHand", "x": -1, "y": -3, "toX": 1.5, "toY": -2}]})",
                                    "L.json", shown, error))
      << error;
  // Both positions are optional, so they are tested for presence before being dereferenced.
  ASSERT_TRUE(shown.tutorialHand && shown.tutorialHandTo);
  EXPECT_FLOAT_EQ(shown.tutorialHandTo->x, 1.5f);
  EXPECT_FLOAT_EQ(shown.tutorialHandTo->y, -2);
}

TEST(LevelFileTest, BrokenFilesAreRefusedNamingFileObjectAndField) {
  // Some inputs have two faults or sit at an edge. The file without a name also has no kitten, and
  // the name is reported. The ramp rising 1.5 over a run of 1 is steeper than 45 degrees, while
  // the one with no run at all is refused for its x1. The hand's toX and toY go together: giving
  // one alone reports the other as missing.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": "L", "objects": [)", "L.json: bad JSON"},
      {R"({"name": "L", "objects": [{"kind": "dragon"}]})",
       "L.json: object 1: field 'kind': unknown object kind \"dragon\""},
      {R"({"name": "L", "objects": [{"kind": "kitty", "x": 0}]})", "L.json: object 1 (kitty): field 'y': missing"},
      {R"({"name": "L", "objects": [{"kind": "kitty", "x": 0, "y": 0, "walkLeft": 1}]})",
       "L.json: object 1 (kitty): field 'walkLeft': expected true or false"},
      {R"({"name": "L", "objects": [{"kind": "kitty", "x": 0, "y": 0, "wlakLeft": true}]})",
       "L.json: object 1 (kitty): field 'wlakLeft': unknown field"},
      {R"({"name": "L", "objects": [{"kind": "kitty", "x": 0, "y": 0}, {"kind": "goalBox", "x": 0, "y": 0, "maxKitty": 1.5}]})",
       "L.json: object 2 (goalBox): field 'maxKitty': expected a whole number"},
      {R"({"name": "L", "objects": [{"kind": "floor", "x0": 1, "x1": 0, "top": 0}]})",
       "L.json: object 1 (floor): field 'x1': expected a number above x0"},
      {R"({"name": "L", "objects": []})", "L.json: field 'objects': a level needs at least one kitty"},
      {R"({"objects": []})", "L.json: field 'name': missing"},
      {R"({"name": "L", "objects": [{"kind": "ramp", "x0": 0, "y0": 0, "x1": 1, "y1": 1.5}]})",
       "L.json: object 1 (ramp): field 'y1': expected a slope of at most 45 degrees"},
      {R"({"name": "L", "objects": [{"kind": "ramp", "x0": 0, "y0": 0, "x1": 0, "y1": 1}]})",
       "L.json: object 1 (ramp): field 'x1': expected a number above x0"},
      {R"({"name": "L", "objects": [{"kind": "wall", "x": 0, "bottom": 1, "top": 1}]})",
       "L.json: object 1 (wall): field 'top': expected a number above bottom"},
      {R"({"name": "L", "objects": [{"kind": "wall", "x": 0, "bottom": 0, "top": 1, "width": 20}]})",
       "L.json: object 1 (wall): field 'width': expected a number from 0.05 to 10"},
      {R"({"name": "L", "world": 100, "objects": [{"kind": "kitty", "x": 0, "y": 0}]})",
       "L.json: field 'world': expected a whole number from 0 to 99"},
      {R"({"name": "L", "objects": [{"kind": "tutorialHand", "x": 0, "y": 0, "toX": 1}]})",
       "L.json: object 1 (tutorialHand): field 'toY': missing"},
      {R"({"name": "L", "objects": [{"kind": "tutorialHand", "x": 0, "y": 0, "toY": 1}]})",
       "L.json: object 1 (tutorialHand): field 'toX': missing"},
  };
  for (const auto& [text, message] : cases) {
    ZEB::LevelFile level;
    std::string error;
    EXPECT_FALSE(ZEB::LevelFile::Parse(text, "L.json", level, error)) << text;
    // rfind with position 0 matches only at the start, so the error must begin with the message.
    // What follows, such as the details after "bad JSON", is left open.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

TEST(ReplayFileTest, ReadsEventsAndRefusesBrokenOnes) {
  ZEB::Replay replay;
  std::string error;
  ASSERT_TRUE(ZEB::Replay::Parse(R"({"level": 2, "events": [{"frame": 3, "type": "down", "x": 1, "y": 2},
      {"frame": 9, "type": "keyDown", "key": "N"}]})",
                                 "R.json", replay, error))
      << error;
  EXPECT_EQ(replay.level, 2);
  // The last frame is that of the final event, here the key press at 9.
  EXPECT_EQ(replay.LastFrame(), 9);
  EXPECT_EQ(replay.events[1].event.key, engine::Key::N);
  // The "jump" event lacks its position as well, but the type is what gets named. In the last case
  // frame 4 comes after frame 5: events may share a frame but not go back, and the later one is
  // blamed.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"events": []})", "R.json: field 'level'"},
      {R"({"level": 1, "events": [{"frame": 3, "type": "jump"}]})", "R.json: event 1: field 'type'"},
      {R"({"level": 1, "events": [{"frame": 3, "type": "down", "x": 1}]})", "R.json: event 1: field 'y': missing"},
      {R"({"level": 1, "events": [{"frame": 5, "type": "up", "x": 1, "y": 1}, {"frame": 4, "type": "up", "x": 1, "y": 1}]})",
       "R.json: event 2: field 'frame'"},
  };
  for (const auto& [text, message] : cases) {
    // The replay from the successful read is reused here; only the refusal and the message count
    // from now on.
    EXPECT_FALSE(ZEB::Replay::Parse(text, "R.json", replay, error)) << text;
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

}  // namespace
