/*
 * Records a test-play together with its clear time, and plays a replay's events back as live
 * input. Both classes work from Poll, which appends events for the given frame. Playback counts
 * its frames from the level scene's first polled frame and carries pointer positions through the
 * world, so they fit a screen of another shape.
 */
#include "src/editor/TestPlayInput.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "src/play/hint/HintStroke.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/ui/fit/DesignCameraFit.h"

namespace ZEB::editor {

void TestPlayRecorder::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
  ReplayRecorder::Poll(frame, out);
  // The first clear time is kept; without a timer, the next poll tries again.
  if (clearSeconds_ || !cleared()) return;
  if (const ClearTimer* timer = ClearTimer::Ins()) clearSeconds_ = timer->lapseTime;
}

void WatchInput::Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) {
  const engine::Scene scene = engine::SceneManager::GetActiveScene();
  if (!scene.IsValid() || scene.buildIndex() != LevelManager::ConvertAsBuildIndex(1)) return;
  // A changed handle means the scene was loaded anew, so playback restarts from the first event.
  if (scene.handle != sceneHandle_) {  // the level's first frame (a retry plays the drags again)
    sceneHandle_ = scene.handle;
    origin_ = frame;
    next_ = 0;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Where the replay's screen showed the world: as the level's camera shows it on that shape.
  const auto* fit = camera->GetComponent<DesignCameraFit>();
  const float aspect = static_cast<float>(replay_.screenWidth) / static_cast<float>(replay_.screenHeight);
  const DesignCameraFit::View view = fit ? fit->ViewFor(aspect, home_.x)
                                         : DesignCameraFit::View{DesignCameraFit::OrthographicSizeFor(aspect), home_.x};
  ScreenView recorded;
  recorded.screen = {replay_.screenWidth, replay_.screenHeight};
  recorded.centre = {view.x, home_.y};
  recorded.halfHeight = view.orthographicSize;
  // With origin 100, an event of frame 12 goes out at frame 112, or at the next poll after it.
  // Events must be in frame order, since a later one holds back those behind it.
  while (next_ < replay_.events.size() && origin_ + static_cast<std::uint64_t>(replay_.events[next_].frame) <= frame) {
    engine::InputEvent e = replay_.events[next_++].event;
    if (e.type == engine::InputEventType::PointerDown || e.type == engine::InputEventType::PointerMove ||
        e.type == engine::InputEventType::PointerUp) {
      // The same world point lies under the pointer on both screens, though its pixel differs.
      const glm::vec2 world = recorded.ToWorld(e.position);
      const glm::vec3 screen = camera->WorldToScreenPoint({world, 0});
      e.position = {screen.x, screen.y};
    }
    out.push_back(e);
  }
}

}  // namespace ZEB::editor
