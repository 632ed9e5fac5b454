#pragma once
// An orthographic camera looking along +z. It shows `orthographicSize` world units above and
// below its centre, clears to the sky or its background colour, and draws the sprites whose
// layer is in its culling mask. Screen points are pixels from the bottom-left corner (as input
// reports them), with z the distance in front of the camera.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Nothing };

class Camera : public Component {
 public:
  float orthographicSize = 5.f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
  float depth = 0;                          // cameras draw in rising depth

  Camera();
  ~Camera() override;

  // The enabled camera tagged "MainCamera" (the first made), or null.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order (depth, then creation).
  static std::vector<Camera*> allCameras();

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  // Conversions against the current screen size (Screen::width/height).
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // Pixels per world unit and the affine map from the camera's plane (world x, y) to drawing
  // pixels (y down) for a target of the given size.
  float PixelsPerUnit(glm::ivec2 target) const;
  glm::mat3 WorldToPixels(glm::ivec2 target) const;
};

}  // namespace engine
