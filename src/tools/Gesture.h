#pragma once
// Gestures: drags written as replay events. A drag is a press, a stroke of the pointer by a
// motion in screen pixels (three moves over six frames), and a release four frames later. Every
// stretch animal follows the motion alone, so where the press lands only has to keep the stroke
// on the 540 × 960 screen and off the buttons.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "src/play/replay/Replay.h"

namespace ZEB::tools {

struct Drag {
  int frame = 10;      // the press
  glm::vec2 motion{};  // pixels, y up
};

// Frames from a drag's press to its release.
inline constexpr int DRAG_FRAMES = 10;
// The first press comes at this level frame, as in the shipped replays.
inline constexpr int FIRST_DRAG_FRAME = 10;

// The drags in frame order, as a replay of `level`.
Replay GestureReplay(int level, const std::vector<Drag>& drags);

// Over one of the level's buttons: home and retry along the top, sound, themes and skins along
// the bottom right.
bool OnAButton(glm::vec2 screenPixels);

// The longest motion that fits the screen in a direction (pixels).
glm::vec2 FitOnScreen(glm::vec2 motion);

// Screen pixels of pointer motion per world unit of drag vector, on the headless screen.
float PixelsPerWorldUnit();

// The drags a replay makes: each press, and the motion from it to the last move or release
// before the next press.
std::vector<Drag> DragsOf(const Replay& replay);
// As many drags, each motion within `tolerance` pixels of the other's.
bool SameDrags(const std::vector<Drag>& a, const std::vector<Drag>& b, float tolerance);

// "(240, -8)" or "(0, 60) at frame 10, then (240, -60) at frame 150".
std::string Describe(const std::vector<Drag>& drags);

}  // namespace ZEB::tools
