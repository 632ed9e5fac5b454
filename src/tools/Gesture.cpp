#include "src/tools/Gesture.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Screen.h"
#include "src/play/level/Data.h"

namespace ZEB::tools {
namespace {

constexpr float kMargin = 8;  // pixels kept clear of the screen's edges
const float kWidth = static_cast<float>(engine::Screen::kDefaultWidth);
const float kHeight = static_cast<float>(engine::Screen::kDefaultHeight);

}  // namespace

bool OnAButton(glm::vec2 p) { return p.y > kHeight - 150 || (p.x > kWidth / 2 - 10 && p.y < 130); }

namespace {

// Where to press so that the stroke stays on screen, the press off the buttons: centred on the
// screen when it can be, else the nearest place that is free. A stroke too long for any free
// place presses a button; it ends far from it, and a button clicks only when the release is on
// it too.
glm::vec2 PressPoint(glm::vec2 motion) {
  const glm::vec2 lo{std::max(kMargin, kMargin - motion.x), std::max(kMargin, kMargin - motion.y)};
  const glm::vec2 hi{std::min(kWidth - kMargin, kWidth - kMargin - motion.x),
                     std::min(kHeight - kMargin, kHeight - kMargin - motion.y)};
  const glm::vec2 centred = glm::vec2(kWidth, kHeight) * 0.5f - motion * 0.5f;
  glm::vec2 best = glm::clamp(centred, lo, glm::max(lo, hi));
  if (!OnAButton(best)) return glm::round(best);
  // Walk the free interval on a coarse grid, nearest to the centred place first.
  float bestDistance = 1e30f;
  glm::vec2 found = best;
  for (int i = 0; i <= 16; ++i)
    for (int j = 0; j <= 16; ++j) {
      const glm::vec2 p{lo.x + (hi.x - lo.x) * static_cast<float>(i) / 16.f,
                        lo.y + (hi.y - lo.y) * static_cast<float>(j) / 16.f};
      const float d = glm::dot(p - centred, p - centred);
      if (!OnAButton(p) && d < bestDistance) {
        bestDistance = d;
        found = p;
      }
    }
  return glm::round(found);
}

}  // namespace

float PixelsPerWorldUnit() {
  const Data* data = Data::Ins();
  const float coeff = data ? data->inputStretchCoeff : 0.01f;
  const float base = data ? data->baseScreenWidth : 1242.f;
  // The inverse of the animals' world units per pixel of finger motion (about 96 pixels).
  return kWidth / (coeff * base);
}

glm::vec2 FitOnScreen(glm::vec2 motion) {
  const float maxX = kWidth - 2 * kMargin, maxY = kHeight - 2 * kMargin;
  float scale = 1;
  if (std::fabs(motion.x) > maxX) scale = std::min(scale, maxX / std::fabs(motion.x));
  if (std::fabs(motion.y) > maxY) scale = std::min(scale, maxY / std::fabs(motion.y));
  return glm::round(motion * scale);
}

Replay GestureReplay(int level, const std::vector<Drag>& drags) {
  using engine::InputEventType;
  Replay replay;
  replay.level = level;
  for (const Drag& d : drags) {
    const glm::vec2 motion = FitOnScreen(d.motion);
    const glm::vec2 start = PressPoint(motion);
    auto add = [&](int frame, InputEventType type, glm::vec2 p) {
      replay.events.push_back({frame, engine::Pointer(type, glm::round(p))});
    };
    add(d.frame, InputEventType::PointerDown, start);
    for (int step = 1; step <= 3; ++step)
      add(d.frame + 2 * step, InputEventType::PointerMove, start + motion * (static_cast<float>(step) / 3.f));
    add(d.frame + DRAG_FRAMES, InputEventType::PointerUp, start + motion);
  }
  return replay;
}

std::vector<Drag> DragsOf(const Replay& replay) {
  using engine::InputEventType;
  std::vector<Drag> drags;
  glm::vec2 press{};
  for (const ReplayEvent& e : replay.events) {
    const InputEventType type = e.event.type;
    if (type == InputEventType::PointerDown) {
      press = e.event.position;
      drags.push_back({e.frame, {}});
    } else if (!drags.empty() && (type == InputEventType::PointerMove || type == InputEventType::PointerUp)) {
      drags.back().motion = e.event.position - press;
    }
  }
  return drags;
}

bool SameDrags(const std::vector<Drag>& a, const std::vector<Drag>& b, float tolerance) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const glm::vec2 d = a[i].motion - b[i].motion;
    if (glm::dot(d, d) > tolerance * tolerance) return false;
  }
  return true;
}

std::string Describe(const std::vector<Drag>& drags) {
  std::string text;
  for (std::size_t i = 0; i < drags.size(); ++i) {
    const glm::vec2 m = FitOnScreen(drags[i].motion);
    if (i) text += ", then ";
    text += "(" + std::to_string(static_cast<int>(m.x)) + ", " + std::to_string(static_cast<int>(m.y)) + ")";
    if (drags.size() > 1) text += " at frame " + std::to_string(drags[i].frame);
  }
  return text;
}

}  // namespace ZEB::tools
