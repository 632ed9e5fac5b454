#pragma once
// Where a sound of the world sits in the stereo picture: by its x on the main camera's screen,
// gently (the screen's edges are a third of the way to a side), so that a sound at the side
// is placed without leaving an ear empty. The interface's sounds stay centred.
#include <glm/vec3.hpp>

namespace KW {

inline constexpr float SCREEN_EDGE_PAN = 0.35f;

// -SCREEN_EDGE_PAN at the left edge to SCREEN_EDGE_PAN at the right (held there beyond them);
// 0 without a main camera.
float ScreenPan(const glm::vec3& world);

}  // namespace KW
