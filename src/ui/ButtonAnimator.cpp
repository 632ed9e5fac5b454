/*
 * Builds a single animator controller on the first call and hands that same instance to every
 * caller. Each state plays a generated two-key scale clip, and each trigger leads from any state
 * to the one state paired with it. Triggers and states are tied by their text alone, so a name
 * must match in the parameter list, the state list and the pairings. No trigger leads to
 * Life_Idle.
 */
#include "src/ui/ButtonAnimator.h"

#include <nlohmann/json.hpp>

namespace KW {
namespace {

using engine::AnimatorParameterType;
using engine::ConditionMode;

// A clip easing the scale from 1 to `to` (and, for a non-looping pulse, back).
engine::AnimationClipPtr ScaleClip(const char* name, float from, float to, float seconds) {
  // One key at time 0 and one at the end, used for both x and y so that the scale stays uniform.
  // Pointer_Down, for example, goes from 1 to 0.92 in 0.06 seconds.
  nlohmann::json keys = nlohmann::json::array({nlohmann::json::array({0, from}), nlohmann::json::array({seconds, to})});
  nlohmann::json json = {{"length", seconds},
                         {"loop", false},
                         {"curves",
                          {{{"path", ""}, {"property", "localScale.x"}, {"keys", keys}},
                           {{"path", ""}, {"property", "localScale.y"}, {"keys", keys}}}}};
  auto clip = std::make_shared<engine::AnimationClip>();
  std::string error;
  engine::AnimationClip::FromJson(json, *clip, error);
  clip->name = name;
  return clip;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> ODButtonAnimatorController() {
  // The static local runs the lambda once, even when threads race for the first call. The shared
  // controller is const because a change would reach every button.
  static const std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* trigger : {"Enter", "Exit", "Toggled", "Untoggled", "PointerClick", "PointerLongHold",
                                "PointerCancel", "PointerDown", "PointerEnter", "ON_Enable", "OFF_Disable"})
      c->AddParameter(trigger, AnimatorParameterType::Trigger);
    // Defaults to 1, which plays the entrance and exit at their authored length.
    c->AddParameter("Multi_Enter_Exit", AnimatorParameterType::Float, 1.f);

    c->AddState("Life_Idle", ScaleClip("Life_Idle", 1.f, 1.f, 0.1f));
    // The clip lasts one second so that the speed is simply 1 divided by the wanted seconds: a
    // speed of 20 gives an entrance of 0.05 seconds.
    c->AddState("Life_Enter", ScaleClip("Life_Enter", 0.f, 1.f, 1.f)).speedParameter = "Multi_Enter_Exit";
    c->AddState("Life_Exit", ScaleClip("Life_Exit", 1.f, 0.f, 1.f)).speedParameter = "Multi_Enter_Exit";
    c->AddState("Pointer_Enter", ScaleClip("Pointer_Enter", 1.f, 1.05f, 0.08f));
    c->AddState("Pointer_Down", ScaleClip("Pointer_Down", 1.f, 0.92f, 0.06f));
    // Starts at 0.92, where Pointer_Down ends, so a click after a full press does not jump.
    c->AddState("Pointer_Click", ScaleClip("Pointer_Click", 0.92f, 1.f, 0.1f));
    c->AddState("Pointer_Cancel", ScaleClip("Pointer_Cancel", 0.95f, 1.f, 0.08f));
    c->AddState("Pointer_LongHold", ScaleClip("Pointer_LongHold", 0.92f, 1.08f, 0.15f));
    c->AddState("Life_Toggled", ScaleClip("Life_Toggled", 1.f, 1.12f, 0.12f));
    c->AddState("Life_Untoggled", ScaleClip("Life_Untoggled", 1.12f, 1.f, 0.12f));
    c->AddState("Life_ON_Enable", ScaleClip("Life_ON_Enable", 0.9f, 1.f, 0.1f));
    c->AddState("Life_OFF_Disable", ScaleClip("Life_OFF_Disable", 1.f, 0.9f, 0.1f));

    auto on = [&](const char* trigger, const char* state) {
      // Allowing a transition to itself lets a repeated trigger restart a state that is already
      // playing.
      c->AddAnyStateTransition(state, {{ConditionMode::If, trigger, 0}}).canTransitionToSelf = true;
    };
    on("Toggled", "Life_Toggled");
    on("Untoggled", "Life_Untoggled");
    on("Enter", "Life_Enter");
    on("Exit", "Life_Exit");
    on("PointerEnter", "Pointer_Enter");
    on("PointerDown", "Pointer_Down");
    on("PointerClick", "Pointer_Click");
    on("PointerCancel", "Pointer_Cancel");
    on("PointerLongHold", "Pointer_LongHold");
    on("ON_Enable", "Life_ON_Enable");
    on("OFF_Disable", "Life_OFF_Disable");
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return shared;
}

}  // namespace KW
