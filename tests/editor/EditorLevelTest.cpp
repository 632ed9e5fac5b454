// The level editor driven as a maker drives it: palette, keys and fields. Every change undoes and
// redoes, a change the reader would refuse is not made, the grid snaps, and the level being made
// survives a kill in the store.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <functional>

#include "engine/store/StoreDatabase.h"
#include "src/editor/EditorDraft.h"
#include "src/editor/EditorKeys.h"
#include "src/editor/EditorLevel.h"
#include "src/editor/EditorPointer.h"
#include "src/play/level/LevelKinds.h"
#include "src/play/replay/ShareCode.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Key;
using namespace ZEB::editor;

// Holds one editor over a fresh level. Tests reassign it in place, so Press and the lambdas that
// captured it by reference go on working on the level under test.
class EditorLevelTest : public testing_support::EngineTest {
 protected:
  // The last argument decides whether changes are kept as a draft in the store: the kill test
  // finds a draft after edits made with true and none after the same edits made with false.
  EditorLevel editor{EditorLevel::NewLevel(), "", true};

  // Acts on the fixture's editor and expects the key to be accepted; a key that should be refused
  // goes through PressKey directly.
  void Press(Key key, bool ctrl = false) { EXPECT_EQ(PressKey(editor, key, ctrl, false), KeyResult::Done); }
  const PaletteEntry& Entry(const std::string& label) {
    const PaletteEntry* e = FindEntry(label);
    EXPECT_NE(e, nullptr) << label;
    return *e;
  }
};

// Copies the level and selection before and after a change, then walks the history to both ends
// and compares with the copies. Undoing until nothing is left, not just once, lets a case consist
// of several steps.
TEST_F(EditorLevelTest, EveryKindOfChangeUndoesAndRedoes) {
  struct Case {
    const char* what;
    std::function<void(EditorLevel&)> select;  // before the change, not undone
    std::function<void()> change;
  };
  auto selectKitten = [](EditorLevel& e) { e.Select(ObjectRef{"kitty", 0}); };
  auto selectFloor = [](EditorLevel& e) { e.Select(ObjectRef{"floor", 0}); };
  const std::vector<Case> cases = {
      {"add", nullptr,
       [&] {
         ASSERT_TRUE(editor.Add(Entry("Ramp"), {1, 0}));
       }},
      {"move", selectKitten, [&] { Press(Key::RightArrow); }},
      {"resize", selectFloor, [&] { ASSERT_TRUE(editor.SetSelectionField("x1", 5.5)); }},
      {"re-angle", nullptr,
       [&] {
         ASSERT_TRUE(editor.Add(Entry("Ramp"), {0, 0}));
         // Works on the ramp just added, because Add leaves the new object selected. The case is
         // two history steps, and both are undone to get back to the level without a ramp.
         ASSERT_TRUE(editor.SetSelectionField("y1", 0.9));
       }},
      {"property", selectKitten, [&] { ASSERT_TRUE(editor.SetSelectionField("walkLeft", 1)); }},
      {"choice", selectKitten, [&] { ASSERT_TRUE(editor.SetSelectionField("speed", 2)); }},
      {"name", nullptr, [&] { ASSERT_TRUE(editor.SetName("Two boxes")); }},
      {"delete", selectFloor, [&] { Press(Key::Delete); }},
      {"duplicate", selectKitten, [&] { Press(Key::D, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor = EditorLevel(EditorLevel::NewLevel(), "", false);
    if (c.select) c.select(editor);
    const ZEB::LevelFile before = editor.level();
    const auto selectedBefore = editor.selection();
    c.change();
    const ZEB::LevelFile after = editor.level();
    const auto selectedAfter = editor.selection();
    ASSERT_FALSE(after == before);
    ASSERT_TRUE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());

    while (editor.CanUndo()) Press(Key::Z, true);
    EXPECT_TRUE(editor.level() == before);
    EXPECT_EQ(editor.selection(), selectedBefore);
    EXPECT_TRUE(editor.CanRedo());
    while (editor.CanRedo()) Press(Key::Y, true);
    EXPECT_TRUE(editor.level() == after);
    EXPECT_EQ(editor.selection(), selectedAfter);
  }
}

TEST_F(EditorLevelTest, HistoryHoldsHundredsOfStepsAndANewChangeDropsTheRedos) {
  editor = EditorLevel(EditorLevel::NewLevel(), "", false);
  const ZEB::LevelFile start = editor.level();
  editor.Select(ObjectRef{"kitty", 0});
  // Even i goes right and odd i goes up, 125 presses each way. On the grid a press moves 0.1, so x
  // travels 12.5 from its start at -1.5.
  for (int i = 0; i < 250; ++i) Press(i % 2 ? Key::UpArrow : Key::RightArrow);
  EXPECT_NEAR(editor.level().kitties[0].x, -1.5f + 12.5f, 1e-4);
  // Exactly as many undos as presses: ending at the start with nothing left to undo shows that no
  // press was lost or merged with its neighbour.
  for (int i = 0; i < 250; ++i) Press(Key::Z, true);
  EXPECT_TRUE(editor.level() == start);
  EXPECT_FALSE(editor.CanUndo());

  // Redoes five moves right and five up, which puts x at -1.0 and leaves 240 redos for the move
  // left to drop. Undoing that move then goes from -1.1 back to -1.0.
  for (int i = 0; i < 10; ++i) Press(Key::Y, true);
  Press(Key::LeftArrow);
  EXPECT_FALSE(editor.CanRedo());
  Press(Key::Z, true);
  EXPECT_NEAR(editor.level().kitties[0].x, -1.5f + 0.5f, 1e-4);
}

// Valid steps come first in a change and the last step must be refused. A false result alone would
// not show that, since a failed Select or Add in the setup gives it too, so the refusal text is
// matched to pin down the step.
TEST_F(EditorLevelTest, AChangeTheReaderWouldRefuseIsNotMade) {
  struct Case {
    const char* what;
    std::function<bool()> change;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"out of the level's square",
       [&] {
         return editor.Select(ObjectRef{"kitty", 0}) && editor.SetSelectionField("x", 150);
       },
       "object 3 (kitty): field 'x': expected a number from -100 to 100"},
      {"a ramp too steep",
       [&] {
         return editor.Add(Entry("Ramp"), {0, 0}) && editor.SetSelectionField("y1", 3);
       },
       "field 'y1': expected a slope of at most 45 degrees"},
      {"a floor turned inside out",
       [&] {
         return editor.Select(ObjectRef{"floor", 0}) && editor.SetSelectionField("x1", -5);
       },
       "field 'x1': expected a number above x0"},
      {"a goal box's count",
       [&] {
         return editor.Select(ObjectRef{"goalBox", 0}) && editor.SetSelectionField("maxKitty", 4);
       },
       "field 'maxKitty': expected a whole number from 0 to 3"},
      {"a speed past the last",
       [&] {
         return editor.Select(ObjectRef{"kitty", 0}) && editor.SetSelectionField("speed", 3);
       },
       "field 'speed': expected one of \"Low\", \"Normal\", \"High\""},
      {"a count far out of any int",
       [&] {
         // 1e30 is beyond the range of int, and C++ leaves such a conversion undefined. The
         // refusal must be the ordinary range message, the one that 4 gets.
         return editor.Select(ObjectRef{"goalBox", 0}) && editor.SetSelectionField("maxKitty", 1e30);
       },
       "field 'maxKitty': expected a whole number from 0 to 3"},
      {"the last kitten",
       [&] {
         return editor.Select(ObjectRef{"kitty", 0}) && editor.DeleteSelection();
       },
       "a level needs at least one kitty"},
      {"one cat too many",
       [&] {
         // The new level already holds one cat, so seven more reach the limit of 8. The enemy cat
         // has its own palette entry but counts as the same kind, and is the ninth.
         for (int i = 0; i < 7; ++i)
           if (!editor.Add(Entry("Cat"), {float(i), 2})) return false;
         return editor.Add(Entry("Enemy cat"), {0, 3});
       },
       "a level has at most 8 objects of kind cat"},
      {"one star too many, duplicated",
       [&] {
         // A new level has no stars. One placed and 39 duplicated make 40, and the duplicate after
         // that is refused.
         if (!editor.Add(Entry("Star"), {0, 2})) return false;
         for (int i = 1; i < 40; ++i)
           if (!editor.DuplicateSelection()) return false;
         return editor.DuplicateSelection();
       },
       "a level has at most 40 objects of kind star"},
      {"a setting deleted",
       [&] {
         return editor.Select(ObjectRef{"killZone", 0}) && editor.DeleteSelection();
       },
       "a level has one killZone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor = EditorLevel(EditorLevel::NewLevel(), "", false);
    EXPECT_FALSE(c.change());
    EXPECT_NE(editor.refusal().find(c.message), std::string::npos) << editor.refusal();
    // Whatever was made before the refused step stays; the refused step left no trace.
    const ZEB::LevelFile kept = editor.level();
    ZEB::LevelFile read;
    std::string error;
    EXPECT_TRUE(ZEB::LevelFile::Parse(kept.ToJson(), "kept", read, error)) << error;
    EXPECT_FALSE(editor.CanRedo());
  }
  // A refused key says so.
  editor = EditorLevel(EditorLevel::NewLevel(), "", false);
  editor.Select(ObjectRef{"kitty", 0});
  // Calls PressKey itself because Press expects Done. The checks that follow show that neither the
  // selection nor the refused key became a history step.
  EXPECT_EQ(PressKey(editor, Key::Delete, false, false), KeyResult::Refused);
  EXPECT_EQ(editor.level().kitties.size(), 1u);
  EXPECT_FALSE(editor.CanUndo());
}

TEST_F(EditorLevelTest, TheGridSnapsUntilItIsTurnedOff) {
  editor = EditorLevel(EditorLevel::NewLevel(), "", false);
  ASSERT_TRUE(editor.Add(Entry("Kitten (fast)"), {1.234f, 0.56f}));
  EXPECT_EQ(editor.selection(), (ObjectRef{"kitty", 1}));
  EXPECT_FLOAT_EQ(editor.level().kitties[1].x, 1.2f);
  EXPECT_FLOAT_EQ(editor.level().kitties[1].y, 0.6f);
  EXPECT_EQ(editor.level().kitties[1].speed, 2);
  // 1.2 + 0.26 is 1.46, which lands on 1.5.
  ASSERT_TRUE(editor.MoveSelection({0.26f, 0}));
  EXPECT_FLOAT_EQ(editor.level().kitties[1].x, 1.5f);

  Press(Key::G);
  EXPECT_FALSE(editor.snapping());
  // Off the grid an arrow key moves by 0.01 in place of 0.1, so 1.5 becomes 1.49.
  Press(Key::LeftArrow);
  EXPECT_NEAR(editor.level().kitties[1].x, 1.49f, 1e-5);
  ASSERT_TRUE(editor.SetSelectionField("y", 0.123));
  EXPECT_FLOAT_EQ(editor.level().kitties[1].y, 0.123f);
}

TEST_F(EditorLevelTest, ThePaletteHoldsEveryKindAndEachEntryPlacesAReadableObject) {
  // ForEach calls the lambda once for a kind, which is read from the argument's type. A kind
  // without a palette entry fails here, so adding one to the list also means giving makers a way
  // to place it.
  ZEB::level_kinds::ForEach([&](auto kind) {
    using K = decltype(kind);
    if (K::kName == "camera") return;  // a property of the level, not placed
    bool found = false;
    for (const PaletteEntry& e : Palette()) found = found || e.kind == K::kName;
    EXPECT_TRUE(found) << K::kName;
  });
  for (const PaletteEntry& e : Palette()) {
    SCOPED_TRACE(e.label);
    editor = EditorLevel(EditorLevel::NewLevel(), "", false);
    ASSERT_TRUE(editor.Add(e, {2, 1})) << editor.refusal();
    ASSERT_TRUE(editor.selection());
    EXPECT_FALSE(Fields(editor.level(), *editor.selection()).empty());
    const glm::vec2 at = Anchor(editor.level(), *editor.selection());
    // Everything is placed at x 2. The anchor of a floor or ramp lies one unit left of that, at 1,
    // and the kill zone's anchor has x 0 in spite of the place asked for.
    EXPECT_NEAR(at.x, e.kind == "killZone" ? 0 : (e.kind == "floor" || e.kind == "ramp" ? 1 : 2), 1e-5);
  }
}

TEST_F(EditorLevelTest, ATapPicksTheSmallestObjectUnderIt) {
  editor = EditorLevel(EditorLevel::NewLevel(), "", false);
  // The floor's top is at y -1 too, so this point touches both and the kitten is picked. The next
  // point is away from the kitten and gives the floor.
  EXPECT_EQ(editor.ObjectAt({-1.5f, -1}), (ObjectRef{"kitty", 0}));
  EXPECT_EQ(editor.ObjectAt({0.5f, -1}), (ObjectRef{"floor", 0}));
  EXPECT_EQ(editor.ObjectAt({0, 5}), std::nullopt);
}

TEST_F(EditorLevelTest, TheLevelBeingMadeSurvivesAKillAndASaveForgetsIt) {
  auto edit = [](EditorLevel& e) {
    e.Add(*FindEntry("Ramp"), {1, 0});
    e.Add(*FindEntry("Kitten (slow)"), {-2, 1});
    e.SetName("Made before the kill");
  };
  EditorLevel expected(EditorLevel::NewLevel(), "", false);
  edit(expected);
  EXPECT_FALSE(EditorDraft::Pending());

  engine::StoreDatabase::CloseShared();  // a connection is never carried across fork()
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    EditorLevel e(EditorLevel::NewLevel(), "", true);
    edit(e);
    // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything. What the
    // parent finds was stored while edit ran.
    raise(SIGKILL);  // no clean-up of any kind
    // Reached only if the signal did not end the process. It keeps the child from running on into
    // the parent's half of the test, and the parent then sees a normal exit and fails.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  const auto draft = EditorDraft::Pending();
  ASSERT_TRUE(draft);
  EXPECT_TRUE(draft->level == expected.level());
  EXPECT_EQ(draft->file, "");

  // Reopened from the draft, saved: the file holds the level and nothing is offered any more.
  EditorLevel reopened(draft->level, draft->file, true);
  std::string error;
  // This level has no file yet, so saving to an empty path fails, and a failed save must leave the
  // draft where it is.
  EXPECT_FALSE(reopened.Save("", error));
  EXPECT_TRUE(EditorDraft::Pending());
  const std::string path = testing_support::FreshTestDir("levels") + "/Made.json";
  ASSERT_TRUE(reopened.Save(path, error)) << error;
  EXPECT_TRUE(reopened.saved());
  EXPECT_FALSE(EditorDraft::Pending());
  ZEB::LevelFile onDisk;
  ASSERT_TRUE(ZEB::LevelFile::LoadFile(path, "Made.json", onDisk, error)) << error;
  EXPECT_TRUE(onDisk == expected.level());

  // The next change is kept again, with the file it now belongs to.
  ASSERT_TRUE(reopened.Add(*FindEntry("Star"), {0, 2}));
  EXPECT_FALSE(reopened.saved());
  ASSERT_TRUE(EditorDraft::Pending());
  EXPECT_EQ(EditorDraft::Pending()->file, path);
}

TEST_F(EditorLevelTest, ADraftThatNoLongerReadsIsKeptAsideNotOffered) {
  EditorDraft::Keep({"", EditorLevel::NewLevel()});
  engine::StoreDatabase& db = engine::StoreDatabase::Shared();
  // The outer JSON stays readable and only the level text inside it is broken, so the damage is
  // met when the level is parsed.
  ASSERT_TRUE(db.Exec("UPDATE editor_drafts SET value = '{\"file\": \"\", \"level\": \"{]\"}'", "damage the draft"));
  EXPECT_FALSE(EditorDraft::Pending());
  // Asked twice on purpose: the first call sets the bad draft aside, and the count of 1 below
  // shows that the second does not set it aside again.
  EXPECT_FALSE(EditorDraft::Pending());
  engine::StoreStatement kept(db, "SELECT COUNT(*) FROM damaged_values WHERE from_table = 'editor_drafts'");
  ASSERT_TRUE(kept.NextRow("count the kept drafts"));
  EXPECT_EQ(kept.ColumnInt64(0), 1);
}

// Pointer gestures in world units, each one change undone by one undo.
TEST_F(EditorLevelTest, DragsMoveResizeAndReAngleInOneChangeEach) {
  // The select step runs before the level is copied, so an object it adds belongs to the starting
  // level and the single undo must not remove it.
  struct Case {
    const char* what;
    std::function<void(EditorLevel&)> select;
    glm::vec2 from, to;
    std::function<bool(const ZEB::LevelFile&)> done;
  };
  // Releases slightly off the grid must still land on it: the kitten is dragged from (-1.5, -1) by
  // 2.02 and 2.01 and ends at (0.5, 1).
  const std::vector<Case> cases = {
      {"a kitten moved",
       nullptr,
       {-1.5f, -1},
       {0.52f, 1.01f},
       [](const ZEB::LevelFile& l) { return l.kitties[0].x == 0.5f && l.kitties[0].y == 1.f; }},
      {"a floor's end",
       [](EditorLevel& e) {
         // With the floor selected, a press at (4, -1) takes hold of its right end. Released at y
         // -3, the floor keeps its top at -1, since this handle changes x1.
         e.Select(ObjectRef{"floor", 0});
       },
       {4, -1},
       {6.04f, -3},
       [](const ZEB::LevelFile& l) { return l.floors[0].x1 == 6.f && l.floors[0].top == -1.f; }},
      {"a ramp's end",
       [](EditorLevel& e) {
         e.Add(*FindEntry("Ramp"), {0, 2});
       },
       {1, 2.5f},
       {1.5f, 2},
       [](const ZEB::LevelFile& l) { return l.ramps[0].x1 == 1.5f && l.ramps[0].y1 == 2.f; }},
      {"a wall's top",
       [](EditorLevel& e) {
         e.Add(*FindEntry("Wall"), {0, 2});
       },
       {0, 3},
       {0.3f, 4.5f},
       [](const ZEB::LevelFile& l) { return l.walls[0].top == 4.5f && l.walls[0].x == 0.f; }},
      {"a cat's longest stretch",
       [](EditorLevel& e) {
         e.Select(ObjectRef{"cat", 0});
       },
       {1.2f, -1},
       {3, -1},
       [](const ZEB::LevelFile& l) { return l.cats[0].maxLength == 6.f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor = EditorLevel(EditorLevel::NewLevel(), "", false);
    if (c.select) c.select(editor);
    const ZEB::LevelFile before = editor.level();
    EditorPointer pointer(editor);
    pointer.Down(c.from);
    // A stop halfway gives the pointer something to preview. Were it recorded as a change of its
    // own, the one undo below would not lead back to the start.
    pointer.Move((c.from + c.to) / 2.f);
    ASSERT_TRUE(pointer.Preview());
    EXPECT_TRUE(editor.level() == before);  // nothing is changed before the release
    EXPECT_TRUE(pointer.Up(c.to)) << editor.refusal();
    EXPECT_TRUE(c.done(editor.level())) << editor.level().ToJson();
    Press(Key::Z, true);
    EXPECT_TRUE(editor.level() == before);
  }
}

TEST_F(EditorLevelTest, TapsSelectPlaceAndLetGo) {
  editor = EditorLevel(EditorLevel::NewLevel(), "", false);
  EditorPointer pointer(editor);
  pointer.Down({3, -0.8f});
  EXPECT_TRUE(pointer.Up({3.01f, -0.8f}));
  EXPECT_EQ(editor.selection(), (ObjectRef{"goalBox", 0}));
  EXPECT_FALSE(editor.CanUndo());  // a tap is no change

  pointer.Choose(FindEntry("Star"));
  pointer.Down({-2, 2});
  EXPECT_TRUE(pointer.Up({-2.03f, 2.02f}));
  ASSERT_EQ(editor.level().stars.size(), 1u);
  EXPECT_EQ(editor.level().stars[0], (ZEB::LevelPoint{-2, 2}));
  EXPECT_EQ(editor.selection(), (ObjectRef{"star", 0}));
  // A chosen entry is used up by one placement, so the next tap, on empty space, clears the
  // selection and does not add a second star.
  EXPECT_EQ(pointer.chosen(), nullptr);

  pointer.Down({0, 6});
  pointer.Up({0, 6});
  EXPECT_EQ(editor.selection(), std::nullopt);

  // A ramp's end dragged too steep: refused, the ramp as it was.
  ASSERT_TRUE(editor.Add(*FindEntry("Ramp"), {0, 2}));
  const ZEB::LevelFile before = editor.level();
  pointer.Down({1, 2.5f});
  EXPECT_FALSE(pointer.Up({1, 5}));
  EXPECT_NE(editor.refusal().find("45 degrees"), std::string::npos) << editor.refusal();
  EXPECT_TRUE(editor.level() == before);
}

TEST_F(EditorLevelTest, OnlyALevelClearedByItsAuthorIsSharedAndARefusedCodeOpensNothing) {
  editor = EditorLevel(EditorLevel::NewLevel(), "", false);
  std::string code;
  EXPECT_FALSE(editor.Share(code));
  EXPECT_NE(editor.refusal().find("only a level cleared by its author is shared"), std::string::npos);
  EXPECT_TRUE(code.empty());

  ZEB::Replay play;
  play.events.push_back({12, engine::InputEvent{}});
  editor.MarkClearedByAuthor(play);
  ASSERT_TRUE(editor.clearedByAuthor());
  ASSERT_NE(editor.authorReplay(), nullptr);
  EXPECT_EQ(editor.authorReplay()->events.size(), 1u);
  ASSERT_TRUE(editor.Share(code)) << editor.refusal();
  std::string error;
  auto opened = EditorLevel::FromCode(code, error, true);
  ASSERT_TRUE(opened) << error;
  EXPECT_TRUE(opened->level() == editor.level());
  EXPECT_FALSE(opened->clearedByAuthor());  // a code brings the level, not its author's clear
  ASSERT_TRUE(EditorDraft::Pending());      // and what is opened is kept like any change
  EXPECT_TRUE(EditorDraft::Pending()->level == editor.level());

  // A change takes the clear away; undone, the level is the one cleared again.
  editor.Select(ObjectRef{"kitty", 0});
  Press(Key::RightArrow);
  EXPECT_FALSE(editor.clearedByAuthor());
  EXPECT_FALSE(editor.Share(code));
  Press(Key::Z, true);
  EXPECT_TRUE(editor.clearedByAuthor());
  // Sharing again also fills the code with a valid one, so half of it below is a code cut short.
  EXPECT_TRUE(editor.Share(code));

  for (const std::string& bad : {std::string("PB1-not-a-code"), code.substr(0, code.size() / 2), std::string()}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(EditorLevel::FromCode(bad, error, false));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
