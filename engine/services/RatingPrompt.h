#pragma once
// The app-rating prompt: the game counts custom events (a cleared level) and asks for the
// prompt at good moments; a small in-game dialog asks the player to rate the game only when
// the rules allow it: at least `minimumEvents` counted events, at most once in `daysBetween`
// days, and never again once the player has rated or declined. Its state lives in the
// preference store, so it holds across runs.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class RatingPrompt {
 public:
  struct Rules {
    int minimumEvents = 3;
    int daysBetween = 30;
  };
  enum class Answer { Rate, Later, Never };

  // Preference keys.
  static constexpr const char* kEventCountKey = "RatingPrompt_EventCount";
  static constexpr const char* kLastShownKey = "RatingPrompt_LastShown";  // seconds since the epoch
  static constexpr const char* kFinishedKey = "RatingPrompt_Finished";    // 1 rated, 2 declined

  static void SetRules(Rules rules);
  static Rules rules();
  // The wall clock the day rule reads; an empty function restores the system clock.
  static void SetClock(std::function<std::chrono::system_clock::time_point()> now);

  static void CountEvent(std::string_view eventName);
  static int eventCount();
  // Shows the dialog when the rules allow it; true when it did.
  static bool RequestReview();
  static bool CanShow();
  static bool isShowing();
  // What the dialog's controls do (also reachable from tests).
  static void Respond(Answer answer);
  // Forgets the stored state (a fresh install).
  static void ResetState();
};

// The dialog: a dimmed screen with a question and three controls.
class RatingDialog : public Component {
 public:
  static RatingDialog* Open();
  void Close();
  void OnDestroy() override;
};

// A control of the dialog.
class RatingDialogButton : public Component, public ui::IPointerClickHandler {
 public:
  RatingPrompt::Answer answer = RatingPrompt::Answer::Later;
  void OnPointerClick(ui::PointerEventData& eventData) override;
};

}  // namespace engine
