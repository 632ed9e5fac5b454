#pragma once
// The timeline player: a timeline of clips on tracks, played over time. Control clips hand
// their span to the time-control receivers of an object (start, time, stop); activation clips
// keep an object active only inside their span; animation clips show a keyframed clip on an
// object; signals call back at a time. The director says when it starts playing, pauses and
// stops. At the end it holds (time stays at the duration, still playing), loops, or stops
// (time back to 0), by its wrap mode.
#include <functional>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Components driven by a control clip implement this.
class ITimeControl {
 public:
  virtual ~ITimeControl() = default;
  virtual void SetTime(double time) = 0;  // seconds into the clip
  virtual void OnControlTimeStart() = 0;
  virtual void OnControlTimeStop() = 0;
};

enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Paused, Playing };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };

struct TimelineAsset {
  struct ControlClip {
    double start = 0, end = 0;
    Ref<GameObject> target;
    bool active = false;  // inside its span at the last evaluation
  };
  struct ActivationClip {
    double start = 0, end = 0;
    Ref<GameObject> target;
  };
  struct AnimationTrackClip {
    double start = 0, end = 0;
    Ref<GameObject> target;
    AnimationClipPtr clip;
  };
  struct Signal {
    double time = 0;
    std::function<void()> callback;
  };
  std::vector<ControlClip> controls;
  std::vector<ActivationClip> activations;
  std::vector<AnimationTrackClip> animations;
  std::vector<Signal> signals;

  // The end of the last clip or signal.
  double duration() const;
};

class PlayableDirector : public Component {
 public:
  TimelineAsset timeline;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  bool playOnAwake = true;

  // Building the timeline.
  PlayableDirector& AddControlClip(double start, double end, GameObject& target);
  PlayableDirector& AddActivationClip(double start, double end, GameObject& target);
  PlayableDirector& AddAnimationClip(double start, double end, GameObject& target, AnimationClipPtr clip);
  PlayableDirector& AddSignal(double time, std::function<void()> callback);

  double time() const { return time_; }
  void SetTime(double t) { time_ = t < 0 ? 0 : t; }
  double duration() const { return timeline.duration(); }
  PlayState state() const { return state_; }

  void Play();
  void Pause();
  void Resume();
  void Stop();
  // Shows the timeline at the current time (no signals).
  void Evaluate();

  // Notifications; each returns an id for RemoveListener.
  using Listener = std::function<void(PlayableDirector&)>;
  int AddPlayedListener(Listener l) { return AddListener(played_, std::move(l)); }
  int AddPausedListener(Listener l) { return AddListener(paused_, std::move(l)); }
  int AddStoppedListener(Listener l) { return AddListener(stopped_, std::move(l)); }
  void RemoveListener(int id);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  // Advances by dt seconds (Update does it by its update mode; Manual leaves it to the caller).
  void Tick(double dt);

 private:
  int AddListener(std::vector<std::pair<int, Listener>>& list, Listener l);
  void Notify(const std::vector<std::pair<int, Listener>>& list);
  void EvaluateAt(double previous, bool signals);
  void StopControls();

  double time_ = 0;
  PlayState state_ = PlayState::Paused;
  std::vector<std::pair<int, Listener>> played_, paused_, stopped_;
  int lastId_ = 0;
};

}  // namespace engine
