/*
 * Moves a timeline's clock and turns each move into calls on the clips' targets. Tick, called by
 * Update or by a caller, shifts time_ and hands the old time to EvaluateAt, which handles
 * controls, activations and animations in that order, then the signals crossed since that old
 * time. Play, Pause, Resume and Stop change the state before telling their listeners. Callbacks
 * may end or stop the director, so its state is checked again along the way.
 */
#include "engine/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

double TimelineAsset::duration() const {
  double d = 0;
  for (const auto& c : controls) d = std::max(d, c.end);
  for (const auto& c : activations) d = std::max(d, c.end);
  for (const auto& c : animations) d = std::max(d, c.end);
  for (const auto& s : signals) d = std::max(d, s.time);
  return d;
}

PlayableDirector& PlayableDirector::AddControlClip(double start, double end, GameObject& target) {
  timeline.controls.push_back({start, end, Ref<GameObject>(&target), false});
  return *this;
}
PlayableDirector& PlayableDirector::AddActivationClip(double start, double end, GameObject& target) {
  timeline.activations.push_back({start, end, Ref<GameObject>(&target)});
  return *this;
}
PlayableDirector& PlayableDirector::AddAnimationClip(double start, double end, GameObject& target,
                                                     AnimationClipPtr clip) {
  timeline.animations.push_back({start, end, Ref<GameObject>(&target), std::move(clip)});
  return *this;
}
PlayableDirector& PlayableDirector::AddSignal(double t, std::function<void()> callback) {
  timeline.signals.push_back({t, std::move(callback)});
  return *this;
}

int PlayableDirector::AddListener(std::vector<std::pair<int, Listener>>& list, Listener l) {
  list.emplace_back(++lastId_, std::move(l));
  return lastId_;
}

// Ids come from one counter shared by the three lists, so an id is in at most one of them; an
// unknown id removes nothing.
void PlayableDirector::RemoveListener(int id) {
  for (auto* list : {&played_, &paused_, &stopped_})
    std::erase_if(*list, [id](const auto& p) { return p.first == id; });
}

void PlayableDirector::Notify(const std::vector<std::pair<int, Listener>>& list) {
  // Iterates over a copy, as a listener may add or remove listeners; one removed during the round
  // is still called in it.
  const auto copy = list;
  for (const auto& [id, l] : copy)
    if (l && IsAlive()) l(*this);
}

void PlayableDirector::Start() {
  if (playOnAwake && state_ != PlayState::Playing) Play();
}

void PlayableDirector::Play() {
  if (state_ == PlayState::Playing) return;
  state_ = PlayState::Playing;
  // At time 0, -1 lets signals at 0 fire; from a later time the interval is empty and none do.
  EvaluateAt(time_ == 0 ? -1 : time_, true);
  Notify(played_);
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  Notify(paused_);
}

void PlayableDirector::Resume() {
  if (state_ == PlayState::Playing) return;
  state_ = PlayState::Playing;
  Notify(played_);
}

// Controls are stopped even when paused, since Evaluate can start them without playing. Listeners
// hear only of a stop from playing, and already read time 0.
void PlayableDirector::Stop() {
  const bool wasPlaying = state_ == PlayState::Playing;
  state_ = PlayState::Paused;
  time_ = 0;
  StopControls();
  if (wasPlaying) Notify(stopped_);
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::StopControls() {
  for (auto& c : timeline.controls) {
    if (!c.active) continue;
    c.active = false;
    if (GameObject* go = c.target.get())
      for (ITimeControl* r : go->GetComponents<ITimeControl>()) r->OnControlTimeStop();
  }
}

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing || timeUpdateMode == DirectorUpdateMode::Manual) return;
  Tick(timeUpdateMode == DirectorUpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime());
}

void PlayableDirector::Tick(double dt) {
  if (state_ != PlayState::Playing) return;
  const double d = duration();
  const double previous = time_;
  time_ += dt;
  if (time_ < d) {
    EvaluateAt(previous, true);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      time_ = d;
      EvaluateAt(previous, true);
      break;
    case DirectorWrapMode::Loop: {
      // With d = 4, previous = 3.9 and dt = 0.3, signals in (3.9, 4] fire first, then time wraps
      // to 0.2 and those from 0 to 0.2 fire. Rounds that a long dt skips whole fire nothing.
      time_ = d;
      EvaluateAt(previous, true);  // finish this round, its signals included
      time_ = d > 0 ? std::fmod(previous + dt, d) : 0;
      EvaluateAt(-1, true);
      break;
    }
    case DirectorWrapMode::None:
      time_ = d;
      EvaluateAt(previous, true);
      if (IsAlive() && state_ == PlayState::Playing) Stop();
      break;
  }
}

void PlayableDirector::Evaluate() { EvaluateAt(time_, false); }

void PlayableDirector::EvaluateAt(double previous, bool signals) {
  const double t = time_;
  for (auto& c : timeline.controls) {
    GameObject* go = c.target.get();
    if (!go) continue;
    // The end is exclusive, so where two clips meet at 2 s only the later one is inside.
    // Animations below include their end, so the last pose still shows at the duration.
    const bool inside = t >= c.start && t < c.end;
    if (inside && !c.active) {
      c.active = true;
      for (ITimeControl* r : go->GetComponents<ITimeControl>()) r->OnControlTimeStart();
    }
    if (inside)
      for (ITimeControl* r : go->GetComponents<ITimeControl>()) r->SetTime(t - c.start);
    if (!inside && c.active) {
      c.active = false;
      for (ITimeControl* r : go->GetComponents<ITimeControl>()) r->OnControlTimeStop();
    }
    if (!IsAlive()) return;
  }
  for (auto& a : timeline.activations)
    if (GameObject* go = a.target.get()) {
      const bool inside = t >= a.start && t < a.end;
      if (go->activeSelf() != inside) go->SetActive(inside);
    }
  for (auto& a : timeline.animations)
    if (GameObject* go = a.target.get())
      if (a.clip && t >= a.start && t <= a.end) a.clip->SampleAnimation(*go, static_cast<float>(t - a.start));
  if (!signals) return;
  for (const auto& s : timeline.signals) {
    // Open at previous and closed at t: ticks to 0.9, 1.0 and 1.1 fire a signal at 1.0 once.
    // Signals run in list order, not by time.
    if (!(s.time > previous && s.time <= t) && !(previous < 0 && s.time == 0)) continue;
    if (s.callback) s.callback();
    if (!IsAlive()) return;
  }
}

}  // namespace engine
