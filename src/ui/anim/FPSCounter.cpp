/*
 * Measures the frame rate over spans of real time and draws it as one line of text. Update counts
 * frames and closes a span once more than half a second has gathered; Text formats the latest
 * results and OnGUI draws them in the box that UpdateUISize laid out.
 */
#include "src/ui/anim/FPSCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "src/util/Util.h"

namespace KW {

void FPSCounter::UpdateUISize() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  screenLongSide = std::max(w, h);
  const int half = w / 2;
  const bool left = anchor == Anchor::TOP_LEFT || anchor == Anchor::BOTTOM_LEFT;
  const bool top = anchor == Anchor::TOP_LEFT || anchor == Anchor::TOP_RIGHT;
  // One pixel stays free at the anchored edges: at width 1920 a right-hand box starts at 959 and
  // ends at 1919.
  boxRect = {left ? 1.f : static_cast<float>(w - half - 1), top ? 1.f : static_cast<float>(h - 17),
             static_cast<float>(half), 16.f};
  style.fontSize = static_cast<int>(static_cast<float>(screenLongSide) / 36.8f);
  style.textColor = engine::Color::White();
}

void FPSCounter::Update() {
  // Real frame time: the overlay keeps measuring while the game is frozen.
  const float dt = engine::Time::unscaledDeltaTime();
  ++frameCount;
  prevTrueDeltaMSec = dt * 1000.f;
  // Tested before dt is added, so the divisor is above 0.5, and the closing frame's time opens the
  // next span.
  if (elapsedTime > 0.5f) {
    // 31 frames in 0.517 s give 59.96, shown as 60.0.
    frameRate = std::round(static_cast<double>(frameCount) / elapsedTime * 10.0) / 10.0;  // halves away from zero
    frameCount = 0;
    elapsedTime = 0;
    if (std::max(engine::Screen::width(), engine::Screen::height()) != screenLongSide) UpdateUISize();
    prevDeltaMSec = prevTrueDeltaMSec;
  }
  elapsedTime += dt;
}

std::string FPSCounter::Text() const {
  return " " + Util::ToF1(frameRate) + "/" + std::to_string(engine::Application::targetFrameRate()) + " | x" +
         Util::ToF1(engine::Time::timeScale()) + " | " + Util::ToF1(prevDeltaMSec) + " ms | " +
         Util::ToF1(prevTrueDeltaMSec) + " ms";
}

void FPSCounter::OnGUI() {
  engine::ui::DevGui::Box(boxRect);
  engine::ui::DevGui::Label(boxRect, Text(), style);
}

}  // namespace KW
