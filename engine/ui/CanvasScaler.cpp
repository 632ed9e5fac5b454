/*
 * Computes pixels per canvas unit and sprite pixels per unit from the scaler's fields, keeping
 * nothing between calls.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine::ui {

namespace {

float UnitsPerInch(CanvasScaler::Unit unit) {
  switch (unit) {
    case CanvasScaler::Unit::Centimeters: return 2.54f;
    case CanvasScaler::Unit::Millimeters: return 25.4f;
    case CanvasScaler::Unit::Inches: return 1.f;
    case CanvasScaler::Unit::Points: return 72.f;
    case CanvasScaler::Unit::Picas: return 6.f;
  }
  return 72.f;
}

}  // namespace

float CanvasScaler::ComputeReferencePixelsPerUnit() const {
  if (uiScaleMode != ScaleMode::ConstantPhysicalSize || defaultSpriteDPI <= 0) return referencePixelsPerUnit;
  // With the defaults in points this gives 100 * 72 / 96 = 75.
  return referencePixelsPerUnit * UnitsPerInch(physicalUnit) / defaultSpriteDPI;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1.f;
    case ScaleMode::ScaleWithScreenSize: {
      // A zero size would lead to a division by zero or a logarithm with no finite value, so the
      // scale stays 1.
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
      // A 1600x600 screen against 800x600 gives kx = 2 and ky = 1: Expand takes 1, so the whole
      // reference fits, Shrink takes 2, and a match weight of 0.5 gives 2^0.5, about 1.41.
      const float kx = screen.x / referenceResolution.x, ky = screen.y / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(kx, ky);
        case ScreenMatchMode::Shrink: return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight: {
          // Interpolated in log space, so that a weight of 0.5 treats doubling and halving alike.
          const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
          return std::exp2(std::log2(kx) * (1.f - t) + std::log2(ky) * t);
        }
      }
      return 1.f;
    }
    case ScaleMode::ConstantPhysicalSize: {
      const float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
      // Pixels per inch over units per inch: 96 dpi in points gives 96 / 72, about 1.33 pixels per
      // unit.
      return dpi / UnitsPerInch(physicalUnit);
    }
  }
  return 1.f;
}

}  // namespace engine::ui
