/*
 * Passes the inner source's events through unchanged and keeps copies of those from the current
 * attempt. Poll recognises a new attempt by a changed scene handle, then stores frames counted
 * from that attempt's first. Recording bundles the kept events with the level and the screen size
 * at the time of the call.
 */
#include "src/play/replay/ReplayRecorder.h"

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/GameEndObserver.h"

namespace ZEB {

void ReplayRecorder::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
  const std::size_t first = out.size();
  if (inner_) inner_->Poll(frame, out);
  if (final_) return;
  const engine::Scene scene = engine::SceneManager::GetActiveScene();
  const bool inLevel = scene.IsValid() && scene.buildIndex() == LevelManager::ConvertAsBuildIndex(level_);
  if (inLevel && scene.handle != sceneHandle_) {
    // A new attempt: this is the level's first frame.
    sceneHandle_ = scene.handle;
    origin_ = frame;
    recording_ = true;
    events_.clear();
  }
  if (!inLevel) recording_ = false;
  if (!recording_) return;
  // Tested before the copying, so events of the frame that first sees the end are dropped. A
  // failed end leaves `final_` false, so the next load records anew.
  if (const GameEndObserver* end = GameEndObserver::Ins(); end && end->hasEnd) {
    recording_ = false;
    final_ = !end->hasFailed;
    return;
  }
  for (std::size_t i = first; i < out.size(); ++i)
    if (out[i].type != engine::InputEventType::Text && out[i].type != engine::InputEventType::Wheel)
      events_.push_back({static_cast<int>(frame - origin_), out[i]});
}

Replay ReplayRecorder::Recording() const {
  Replay replay;
  replay.level = level_;
  replay.screenWidth = engine::Screen::width();
  replay.screenHeight = engine::Screen::height();
  replay.events = events_;
  return replay;
}

}  // namespace ZEB
