#pragma once
// A hint's drags: the strokes of a level's solution replay, each a press, the pointer's path and
// a release, put into the world. A replay's positions are pixels of the screen it was recorded
// on; through the camera that screen had, they become world points, which the ghost hand shows
// in the right place on the screen being played, whatever its shape.
#include <vector>

#include <glm/vec2.hpp>

#include "src/play/replay/Replay.h"

namespace ZEB {

// A replay's frames: the game's 30 a second.
inline constexpr float kHintFrameSeconds = 1.f / 30.f;

// What a camera shows on a screen: its centre and half height in world units.
struct ScreenView {
  glm::vec2 centre{0};
  float halfHeight = 5;
  glm::ivec2 screen{Replay::kDefaultWidth, Replay::kDefaultHeight};

  glm::vec2 ToWorld(glm::vec2 pixels) const;
};

struct HintStroke {
  std::vector<glm::vec2> points;  // world: the press, each move, the release
  std::vector<int> frames;        // the level frame of each point
  int PressFrame() const { return frames.empty() ? 0 : frames.front(); }
  int ReleaseFrame() const { return frames.empty() ? 0 : frames.back(); }
};

// The replay's drags, press to release, in the world of `recorded` (the camera on the replay's
// screen). A press without a release ends at the replay's last pointer event; keys are left out.
std::vector<HintStroke> HintStrokes(const Replay& replay, const ScreenView& recorded);

}  // namespace ZEB
