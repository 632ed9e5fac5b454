/*
 * Turns one recorded drag into an endless-safe animation by computing the hand's whole pose from a
 * single elapsed time. Show() stores the stroke and restarts that time, Update() advances it, and
 * PoseAt() maps it to a pose that Apply() writes to the transform, sprite and clock. PoseAt(),
 * RoundSeconds() and PointSeconds() keep no state, so they must agree only on the phase lengths.
 */
#include "src/play/hint/HintHand.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "src/play/LevelLinks.h"

namespace ZEB {
namespace {

float PlayedSeconds(const HintStroke& s) {
  return static_cast<float>(s.ReleaseFrame() - s.PressFrame()) * kHintFrameSeconds;
}

float PathSeconds(const HintStroke& s) { return std::max(PlayedSeconds(s), HintHand::MIN_PATH_SECONDS); }

}  // namespace

// Recorded times are stretched in proportion, so the drag keeps its rhythm when it is slowed. A
// drag played in 0.4 s is shown in 0.8 s, and a point recorded 0.1 s after the press is reached at
// 0.2 s. An index past the end gives the full path time.
float HintHand::PointSeconds(const HintStroke& s, std::size_t i) {
  if (i >= s.frames.size()) return PathSeconds(s);
  const float played = PlayedSeconds(s);
  const float at = static_cast<float>(s.frames[i] - s.PressFrame()) * kHintFrameSeconds;
  return played > 0 ? at * PathSeconds(s) / played : 0.f;
}

namespace {

// The point of the stroke `t` seconds after its press, between its points by their times.
glm::vec2 PointAt(const HintStroke& s, float t) {
  if (s.points.empty()) return glm::vec2(0);
  for (std::size_t i = 1; i < s.points.size(); ++i) {
    const float t0 = HintHand::PointSeconds(s, i - 1), t1 = HintHand::PointSeconds(s, i);
    if (t > t1) continue;
    // Two points of the same frame have no time between them; u = 1 takes the later one and avoids
    // dividing by zero.
    const float u = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.f, 1.f) : 1.f;
    return s.points[i - 1] + (s.points[i] - s.points[i - 1]) * u;
  }
  return s.points.back();
}

}  // namespace

// The fixed phases add up to 1.45 s, so a 0.8 s path without a wait makes a round of 2.25 s. A
// phase added to PoseAt() must be added here too, or the round is cut short.
float HintHand::RoundSeconds(const HintStroke& stroke, float waitSeconds) {
  return std::max(waitSeconds, 0.f) + LEAD_SECONDS + PRESS_SECONDS + PathSeconds(stroke) + HOLD_SECONDS + FADE_SECONDS +
         GAP_SECONDS;
}

HintHand::Pose HintHand::PoseAt(const HintStroke& stroke, float waitSeconds, float t) {
  Pose pose;
  pose.position = stroke.points.empty() ? glm::vec2(0) : stroke.points.front();
  const float round = RoundSeconds(stroke, waitSeconds);
  if (t >= round * ROUNDS) {
    pose.alpha = RESTING_ALPHA;
    pose.resting = true;
    return pose;
  }
  float u = t - round * std::floor(t / round);
  const float wait = std::max(waitSeconds, 0.f);
  // With no wait this is never true, as u starts at 0, so the division below is safe from zero.
  if (u < wait) {
    pose.clockShown = true;
    pose.clockTurn = u / wait;
    return pose;
  }
  u -= wait + LEAD_SECONDS;
  if (u < 0) return pose;
  if (u < PRESS_SECONDS) {
    pose.scale = 1 + (PRESSED_SCALE - 1) * (u / PRESS_SECONDS);
    return pose;
  }
  u -= PRESS_SECONDS;
  pose.scale = PRESSED_SCALE;
  const float path = PathSeconds(stroke);
  // The clamp keeps the hand on the release point throughout the hold.
  pose.position = PointAt(stroke, std::min(u, path));
  if (u < path + HOLD_SECONDS) return pose;
  u -= path + HOLD_SECONDS;
  // f stays at 1 once the fade is over, which keeps the hand invisible through the gap.
  const float f = std::min(u / FADE_SECONDS, 1.f);
  pose.scale = PRESSED_SCALE + (1 - PRESSED_SCALE) * f;
  pose.alpha = 1 - f;
  return pose;
}

void HintHand::Show(const HintStroke& stroke, float waitSeconds) {
  stroke_ = stroke;
  wait_ = std::max(waitSeconds, 0.f);
  elapsed_ = 0;
  shownThisFrame_ = true;
  gameObject().SetActive(true);
  Apply(PoseAt(stroke_, wait_, 0));
}

void HintHand::Hide() { gameObject().SetActive(false); }

void HintHand::Update() {
  // The player's own press on the level ends the hint: the hand would only be in the way of the
  // drag. A press on an ad that covers the level (closing the hint's video) is not one.
  if (engine::Input::GetMouseButtonDown(0) && !shownThisFrame_ && !LevelLinks::IsCoveredByOverlay()) {
    Hide();
    return;
  }
  shownThisFrame_ = false;
  // Unscaled time keeps the hand moving even when the game's time scale is 0.
  elapsed_ += engine::Time::unscaledDeltaTime();
  Apply(PoseAt(stroke_, wait_, elapsed_));
}

void HintHand::Apply(const Pose& pose) {
  engine::Transform& t = transform();
  t.SetPosition({pose.position, t.position().z});
  t.SetLocalScale({pose.scale, pose.scale, 1});
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = pose.alpha;
  if (clock) clock->SetActive(pose.clockShown);
  if (clockHand) clockHand->SetLocalEulerAngles({0, 0, -360.f * pose.clockTurn});
}

}  // namespace ZEB
