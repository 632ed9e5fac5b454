#pragma once
// Decides the scale factor of the root canvas on its object: a constant factor, a factor that
// fits a reference resolution to the screen, or one that keeps physical sizes.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.f;                  // ConstantPixelSize
  glm::vec2 referenceResolution{800, 600};  // ScaleWithScreenSize
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.f;    // 0 matches the width, 1 the height
  Unit physicalUnit = Unit::Points;  // ConstantPhysicalSize
  float fallbackScreenDPI = 96.f;
  float defaultSpriteDPI = 96.f;
  float referencePixelsPerUnit = 100.f;

  // The factor for a screen of that size.
  float ComputeScaleFactor(glm::vec2 screen) const;
  // Sprite pixels per canvas unit the canvas reports.
  float ComputeReferencePixelsPerUnit() const;
};

}  // namespace engine::ui
