#pragma once
// A developer overlay with the frame rate (measured over half-second spans of real time), the
// target frame rate, the time scale and the last frame times, in a small box at a corner.
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/DevGui.h"
#include "src/framework/EnumValues.h"

namespace KW {

class FPSCounter : public engine::ui::GuiBehaviour {
 public:
  enum class Anchor { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };

  Anchor anchor = Anchor::TOP_LEFT;
  int screenLongSide = 0;
  engine::RectF boxRect;
  engine::ui::GuiStyle style;
  int frameCount = 0;
  float elapsedTime = 0;
  double frameRate = 0;
  float prevDeltaMSec = 0;
  float prevTrueDeltaMSec = 0;

  void Awake() override { UpdateUISize(); }
  void Update() override;
  void OnGUI() override;
  // The label drawn over the box.
  std::string Text() const;

 private:
  void UpdateUISize();
};

}  // namespace KW

template <>
struct KW::EnumValues<KW::FPSCounter::Anchor> {
  using A = KW::FPSCounter::Anchor;
  static constexpr std::array<A, 4> values{A::TOP_LEFT, A::TOP_RIGHT, A::BOTTOM_LEFT, A::BOTTOM_RIGHT};
};
