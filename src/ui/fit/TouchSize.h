#pragma once
// Keeps a button big enough for a finger: on a screen where its canvas draws it under
// `minPoints` points across (a phone on its side, where the design is fitted to the short
// height), it grows, and so do its place from its anchor and its fixed-size children, so that
// buttons that share a corner keep their arrangement. Its own scale stays free for its animation.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace KW {

class TouchSize : public engine::Component {
 public:
  static constexpr float kMinPoints = 44.f;  // the common guideline for a touch target
  float minPoints = kMinPoints;

  void Start() override;
  void LateUpdate() override;

  // How much a button `size` canvas units across grows at `pixelsPerUnit` pixels a unit and
  // `pixelsPerPoint` pixels a point (1: not at all).
  static float Growth(float size, float pixelsPerUnit, float pixelsPerPoint, float minPoints);

 private:
  struct Placed {
    engine::ui::RectTransform* rect;
    glm::vec2 size, position;
  };
  std::vector<Placed> placed_;  // itself first, then its children that do not stretch
  float growth_ = 1.f;
  engine::Ref<engine::ui::Canvas> canvas_;
  std::uint64_t canvasSeen_ = 0;  // the hierarchy change count it was found at
};

}  // namespace KW
