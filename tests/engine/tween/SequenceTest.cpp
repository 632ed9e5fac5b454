/*
 * Plays sequences on a simulated clock and checks when their children and callbacks run. A test
 * builds the timeline first, then calls Frames, which advances a thirtieth of a second per frame,
 * and compares a log, counters or transform values with the expected moment. Once appended, a
 * tween belongs to its sequence, so killing, completing and looping go through the sequence.
 * Callbacks write to locals captured by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using engine::Ease;
using engine::Tweens;

namespace {

class SequenceTest : public testing_support::EngineTest {};

TEST_F(SequenceTest, JoinRunsTogetherAndCallbacksComeInTimelineOrder) {
  auto* go = engine::CreateGameObject("s");
  auto& tr = go->transform();
  std::vector<std::string> log;
  // Timeline: move and scale share 0 to 0.5, A sits at 0.5, the gap lasts until 0.7 where B fires,
  // and the second move runs from 0.7 to 1.0. Join adds no length, which is why the duration is
  // 1.0 and not 1.5.
  auto seq = Tweens::Sequence();
  seq->Append(Tweens::LocalMoveY(tr, 1.f, 0.5f))
      .Join(Tweens::Scale(tr, 2.f, 0.5f))
      .AppendCallback([&] {
        log.push_back("A");
        // Both joined tweens must have written their end values before the callback placed after
        // them runs.
        EXPECT_FLOAT_EQ(tr.localPosition().y, 1.f);
        EXPECT_FLOAT_EQ(tr.localScale().x, 2.f);
      })
      .AppendInterval(0.2f)
      .AppendCallback([&] { log.push_back("B"); })
      .Append(Tweens::LocalMoveY(tr, 1.f, 0.3f)
                  ->SetRelative()
                  .OnComplete([&] { log.push_back("move2"); })
                  .shared_from_this());
  // Added last but placed at time 0, so it must still come first: time decides the order, not
  // insertion.
  seq->InsertCallback(0.f, [&] { log.push_back("start"); });
  seq->OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);

  Frames(8);  // 0.27 s: both halves of the join are under way
  EXPECT_GT(tr.localPosition().y, 0.f);
  EXPECT_GT(tr.localScale().x, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(8);  // 0.53 s
  EXPECT_EQ(log, (std::vector<std::string>{"start", "A"}));
  Frames(14);  // 1.0 s
  // The last child's own completion comes before the sequence's, and the kill action closes the
  // list.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "A", "B", "move2", "complete", "kill"}));
  EXPECT_FLOAT_EQ(tr.localPosition().y, 2.f);
}

TEST_F(SequenceTest, RealTimeSequenceRunsFrozenGameAndItsKillActionRunsWhenReplaced) {
  int fired = 0, killed = 0;
  auto seq = Tweens::Sequence();
  seq->SetUpdate(true);
  seq->AppendInterval(0.15f).AppendCallback([&] { ++fired; }).AppendInterval(0.4f);
  seq->OnKill([&] { ++killed; });
  engine::Time::SetTimeScale(0.f);
  // Five frames are 0.167 s of real time, just past the callback at 0.15, while scaled time stands
  // still.
  Frames(5);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(seq->IsPlaying());
  seq->Kill();  // without completing: the rest does not run, the kill action does
  EXPECT_EQ(killed, 1);
  // Another 0.67 s would carry a living sequence past its end at 0.55.
  Frames(20);
  EXPECT_EQ(fired, 1);
}

TEST_F(SequenceTest, CompletingJumpsChildrenToTheirEndsWithoutInnerCallbacks) {
  auto* go = engine::CreateGameObject("s");
  int inner = 0, done = 0;
  auto seq = Tweens::Sequence();
  seq->Append(Tweens::MoveX(go->transform(), 4.f, 1.f)).AppendCallback([&] { ++inner; });
  seq->Append(Tweens::Scale(go->transform(), 3.f, 1.f));
  seq->OnComplete([&] { ++done; });
  Frames(2);
  // After 0.07 s the scale, which starts at 1.0, has not begun, yet it must jump to its end as
  // well. The callback between the two tweens is skipped, while the sequence's own OnComplete
  // runs.
  seq->Kill(true);
  EXPECT_FLOAT_EQ(go->transform().position().x, 4.f);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 3.f);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, NestedTweensAreControlledOnlyThroughTheirSequence) {
  auto* go = engine::CreateGameObject("s");
  auto move = Tweens::MoveX(go->transform(), 1.f, 0.5f);
  auto seq = Tweens::Sequence();
  seq->Append(move);
  EXPECT_TRUE(move->IsNested());
  // Ignored, because a nested tween cannot be killed by itself.
  move->Kill();
  EXPECT_TRUE(move->IsActive());
  EXPECT_EQ(Tweens::Kill(&go->transform()), 0);  // the sequence holds it, not the target
  // A tween that already runs cannot join a sequence.
  auto running = Tweens::MoveY(go->transform(), 1.f, 0.5f);
  Frames(1);
  // The append is refused and the sequence keeps working, as the finished move below shows.
  seq->Append(running);
  EXPECT_FALSE(running->IsNested());
  Frames(20);
  EXPECT_FLOAT_EQ(go->transform().position().x, 1.f);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenFromTheirStart) {
  auto* go = engine::CreateGameObject("s");
  int calls = 0;
  auto seq = Tweens::Sequence();
  // The chained setters return references, so shared_from_this supplies the shared pointer that
  // Append takes.
  seq->Append(Tweens::LocalMoveX(go->transform(), 1.f, 0.2f)->SetRelative().SetEase(Ease::Linear).shared_from_this())
      .AppendCallback([&] { ++calls; });
  seq->SetLoops(3);
  Frames(4);  // 0.13 s into the first loop
  EXPECT_GT(go->transform().localPosition().x, 0.f);
  // 24 frames make 0.8 s, beyond the three loops of 0.2 s. Reading the relative end anew in each
  // loop would leave x at 3.
  Frames(20);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 1.f);  // relative end read once
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, DestroyedChildTargetDoesNotStopTheSequence) {
  auto* a = engine::CreateGameObject("a");
  auto* b = engine::CreateGameObject("b");
  bool after = false;
  auto seq = Tweens::Sequence();
  seq->Append(Tweens::MoveX(a->transform(), 1.f, 0.2f)).Append(Tweens::MoveX(b->transform(), 1.f, 0.2f));
  seq->AppendCallback([&] { after = true; });
  Frames(2);
  engine::Destroy(a);
  // 17 frames in all, 0.57 s, cover both 0.2 s moves, so the second one and the final callback
  // must have run.
  Frames(15);
  EXPECT_TRUE(after);
  EXPECT_FLOAT_EQ(b->transform().position().x, 1.f);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
