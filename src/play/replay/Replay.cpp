#include "src/play/replay/Replay.h"

#include "src/play/replay/ReplayRecorder.h"

#include <algorithm>
#include <ostream>

#include "engine/core/CsFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "src/play/LevelLinks.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/props/Star.h"

namespace ZEB {

void ReplayInput::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
  if (frame < origin_) return;
  const std::uint64_t local = frame - origin_;
  while (next_ < replay_.events.size() && static_cast<std::uint64_t>(replay_.events[next_].frame) <= local)
    out.push_back(replay_.events[next_++].event);
}

std::string ReplayResult::Line() const {
  switch (outcome) {
    case ReplayOutcome::Cleared:
      return engine::CsFormat::Format("cleared level {0} in {1} sec", level, ClearTimer::FormatSeconds(clearTime));
    case ReplayOutcome::Failed: return engine::CsFormat::Format("failed level {0} after {1} frames", level, frames);
    case ReplayOutcome::StillPlaying: break;
  }
  return engine::CsFormat::Format("still playing level {0} after {1} frames", level, frames);
}

namespace {

// Frames (1/30 s) and physics steps (0.02 s) fall into a cycle of three frames and five steps;
// which frames get two steps depends on where in the cycle the level begins. A fresh engine
// loads the level at the cycle's start, and so does every later play: a transition still
// running is cut short (its time scale of 0 would hold the cycle), then empty frames pass
// until the cycle starts again.
void StartAtPhysicsCycle(engine::Engine& engine) {
  if (NextSceneLoadHandler::seq && NextSceneLoadHandler::seq->IsActive()) NextSceneLoadHandler::seq->Kill(false);
  engine::Time::SetTimeScale(1);
  const engine::Time::State& t = engine::Time::Internal();
  const double step = t.fixedDeltaTime;
  for (int i = 0; i < 8 && t.time - t.fixedTime > 0.15 * step; ++i) engine.RunFrames(1);
}

}  // namespace

ReplayResult PlayReplay(engine::Engine& engine, const Replay& replay, int graceFrames, ReplayRecorder* recorder) {
  ReplayResult result;
  result.level = replay.level;
  StartAtPhysicsCycle(engine);
  ReplayInput input(replay);
  engine::InputSource* previous = engine.inputSource();
  if (recorder) recorder->SetInner(&input);
  engine.SetInputSource(recorder ? static_cast<engine::InputSource*>(recorder) : &input);
  engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(replay.level));
  engine.RunFrames(1);  // the load takes effect at the end of this frame
  input.SetOrigin(engine::Time::frameCount() + 1);
  const int limit = std::min(REPLAY_MAX_FRAMES, replay.LastFrame() + graceFrames);
  for (result.frames = 0; result.frames < limit; ++result.frames) {
    engine.RunFrames(1);
    const GameEndObserver* observer = GameEndObserver::Ins();
    if (!observer || !observer->hasEnd) continue;
    result.outcome = observer->hasFailed ? ReplayOutcome::Failed : ReplayOutcome::Cleared;
    if (const ClearTimer* timer = ClearTimer::Ins()) result.clearTime = timer->lapseTime;
    ++result.frames;
    break;
  }
  result.stars = Star::CountInScene();
  engine.SetInputSource(previous);
  return result;
}

int RunReplay(engine::Engine& engine, const std::string& file, int level, std::ostream& out, std::ostream& err,
              ReplayRecorder* recorder) {
  Replay replay;
  std::string error;
  if (!Replay::LoadFile(file, replay, error)) {
    err << "pawbridge: refused: " << error << "\n";
    return 2;
  }
  if (level > 0) replay.level = level;
  if (!LevelManager::CheckPlayable(replay.level, error)) {
    err << "pawbridge: refused: " << file << ": " << error << "\n";
    return 2;
  }
  LevelLinks::GameStartup();
  const ReplayResult result = PlayReplay(engine, replay, 30 * 30, recorder);
  out << result.Line() << "\n";
  return result.outcome == ReplayOutcome::Cleared ? 0 : 1;
}

}  // namespace ZEB
