#pragma once
// Small components for scenes: a value that clips drive (LerpAnimation, clip property
// "LerpAnimation.lerp_t"), relays of the component lifecycle and of timeline control to
// events, and a switch of object lists that follows the component's enabled state.
#include <vector>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"
#include "src/framework/time/EventList.h"

namespace KW {

class LerpAnimation : public MirafuBehaviour {
 public:
  float lerp_t = 0;
  static void RegisterClipProperty();
};

class EventHandlerComponent : public engine::Component {
 public:
  EventList<> onCreate, onStart, onTick;
  void Awake() override { OnCreate(); }
  void Start() override { OnStart(); }
  void Update() override { OnTick(); }

 protected:
  virtual void OnCreate() { onCreate.Invoke(); }
  virtual void OnStart() { onStart.Invoke(); }
  virtual void OnTick() { onTick.Invoke(); }
};

class Timeline_CallMethod : public MirafuBehaviour, public engine::ITimeControl {
 public:
  EventList<> onTimelineStart, onTimelineStop;
  void SetTime(double) override {}
  void OnControlTimeStart() override { onTimelineStart.Invoke(); }
  void OnControlTimeStop() override { onTimelineStop.Invoke(); }
};

class ActiveInactiveHandler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> activeArray, inactiveArray;
  std::vector<engine::Ref<engine::GameObject>> activeArrayWhenDisabled, inactiveArrayWhenDisabled;

  void OnEnable() override { Switch(activeArray, inactiveArray); }
  void OnDisable() override { Switch(activeArrayWhenDisabled, inactiveArrayWhenDisabled); }
  void SwawpActive() { activeArray.swap(activeArrayWhenDisabled); }
  void SwawpInactive() { inactiveArray.swap(inactiveArrayWhenDisabled); }

 private:
  static void Switch(const std::vector<engine::Ref<engine::GameObject>>& on,
                     const std::vector<engine::Ref<engine::GameObject>>& off) {
    for (const auto& o : on)
      if (o) o->SetActive(true);
    for (const auto& o : off)
      if (o) o->SetActive(false);
  }
};

}  // namespace KW
