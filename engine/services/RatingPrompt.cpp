/*
 * Decides when the player is asked for a rating, and builds and answers the dialog that asks.
 * Events raise a stored counter; a request passes through CanShow, stores the current time and
 * opens the dialog, and a click on a control comes back through Respond, which stores a final
 * answer and closes the dialog. The handle `shown` ties prompt and dialog together in memory,
 * while the counter, the time and the final answer live in the preference store.
 */
#include "engine/services/RatingPrompt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

RatingPrompt::Rules currentRules;
std::function<std::chrono::system_clock::time_point()> clockNow;
Ref<RatingDialog> shown;

// Both must differ from 0: CanShow reads an absent key as 0 and takes anything else as finished.
constexpr int kRated = 1;
constexpr int kDeclined = 2;
constexpr int kDialogSortOrder = 31000;

long long NowSeconds() {
  // An empty std::function throws when called, so the system clock stands in for it here.
  const auto now = clockNow ? clockNow() : std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

// Gives -1 for "never shown", which CanShow tests before it subtracts. The catch covers text
// without a number as well as a number too large for a long long, so neither blocks the prompt.
long long LastShown() {
  const std::string text = PreferenceStore::GetString(RatingPrompt::kLastShownKey);
  if (text.empty()) return -1;
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    Log::Warning("RatingPrompt: the stored time of the last prompt is not a number; it counts as never");
    return -1;
  }
}

ui::RectTransform* Rect(GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos, glm::vec2 size) {
  auto* r = ui::EnsureRectTransform(*go);
  r->SetAnchors(anchorMin, anchorMax);
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta(size);
  return r;
}

ui::Text* Label(GameObject* parent, const char* name, const std::string& text, glm::vec2 pos, glm::vec2 size,
                float fontSize, Color color) {
  GameObject* go = CreateGameObject(name, parent);
  Rect(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  auto* label = go->AddComponent<ui::Text>(text);
  label->fontSize = fontSize;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->SetColor(color);
  // Keeps the text out of pointer hits, so a click on a control's caption is left to the control
  // beneath it.
  label->raycastTarget = false;
  return label;
}

void Control(GameObject* parent, const char* name, const std::string& text, RatingPrompt::Answer answer, float y,
             Color fill) {
  GameObject* go = CreateGameObject(name, parent);
  Rect(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {560, 110});
  auto* image = go->AddComponent<ui::Image>();
  image->SetSprite("ui_round_rect");
  image->type = ui::Image::Type::Sliced;
  image->SetColor(fill);
  go->AddComponent<RatingDialogButton>()->answer = answer;
  Label(go, "Label", text, {0, 0}, {560, 110}, 44, Color::White());
}

}  // namespace

void RatingPrompt::SetRules(Rules rules) { currentRules = rules; }
RatingPrompt::Rules RatingPrompt::rules() { return currentRules; }
void RatingPrompt::SetClock(std::function<std::chrono::system_clock::time_point()> now) { clockNow = std::move(now); }

// The name is not used: all events share one counter.
void RatingPrompt::CountEvent(std::string_view /*eventName*/) { PreferenceStore::IncreaseInt(kEventCountKey); }

int RatingPrompt::eventCount() { return PreferenceStore::GetInt(kEventCountKey, 0); }

bool RatingPrompt::CanShow() {
  if (isShowing()) return false;
  if (PreferenceStore::GetInt(kFinishedKey, 0) != 0) return false;
  if (eventCount() < currentRules.minimumEvents) return false;
  const long long last = LastShown();
  // The cast comes before the multiplication, so a large day count does not overflow an int. With
  // 30 days the wait is 30 * 24 * 3600 = 2592000 seconds. A clock set back behind the stored time
  // gives a negative difference and holds the prompt back.
  return last < 0 || NowSeconds() - last >= static_cast<long long>(currentRules.daysBetween) * 24 * 3600;
}

bool RatingPrompt::RequestReview() {
  if (!CanShow()) return false;
  // The time is stored when the dialog opens, not when it is answered, so a dialog left without an
  // answer also starts the waiting days.
  PreferenceStore::SetString(kLastShownKey, std::to_string(NowSeconds()));
  shown = RatingDialog::Open();
  return true;
}

bool RatingPrompt::isShowing() { return static_cast<bool>(shown); }

// Later stores nothing: the time stored by RequestReview is what delays the next prompt.
void RatingPrompt::Respond(Answer answer) {
  if (answer == Answer::Rate) {
    PreferenceStore::SetInt(kFinishedKey, kRated);
    Log::Info("RatingPrompt: the player chose to rate the game");
  } else if (answer == Answer::Never) {
    PreferenceStore::SetInt(kFinishedKey, kDeclined);
  }
  if (RatingDialog* dialog = shown.get()) dialog->Close();
  // Clears the handle at once, so isShowing() is false on return whenever the destruction itself
  // takes place.
  shown.Reset();
}

// Only stored values and the handle are cleared; the rules and the clock that were set stay in
// force.
void RatingPrompt::ResetState() {
  PreferenceStore::DeleteKey(kEventCountKey);
  PreferenceStore::DeleteKey(kLastShownKey);
  PreferenceStore::DeleteKey(kFinishedKey);
  shown.Reset();
}

RatingDialog* RatingDialog::Open() {
  GameObject* root = CreateGameObject("[RatingDialog]");
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingOrder = kDialogSortOrder;
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  GameObject* dim = CreateGameObject("Dim", root);
  Rect(dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  dim->AddComponent<ui::Image>()->SetColor(Color(0, 0, 0, 0.55f));
  GameObject* panel = CreateGameObject("Panel", root);
  // The controls are 110 high and 140 apart, which leaves gaps of 30; the lowest, centred at -240,
  // ends at -295, inside the panel's lower edge at -360. A fourth control would need a taller
  // panel.
  Rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 720});
  auto* back = panel->AddComponent<ui::Image>();
  back->SetSprite("ui_round_rect");
  back->type = ui::Image::Type::Sliced;
  const Color ink(0.23f, 0.18f, 0.18f, 1);
  Label(panel, "Question", Localization::Translate("rating/question"), {0, 220}, {680, 200}, 48, ink);
  Control(panel, "Rate", Localization::Translate("rating/rate"), RatingPrompt::Answer::Rate, 40,
          Color(0.96f, 0.64f, 0.25f, 1));
  Control(panel, "Later", Localization::Translate("rating/later"), RatingPrompt::Answer::Later, -100,
          Color(0.55f, 0.75f, 0.9f, 1));
  Control(panel, "Never", Localization::Translate("rating/never"), RatingPrompt::Answer::Never, -240,
          Color(0.6f, 0.6f, 0.65f, 1));
  // The component sits on the root, so Close, which destroys its own object, takes the dim and the
  // panel along.
  return root->AddComponent<RatingDialog>();
}

void RatingDialog::Close() { Destroy(&gameObject()); }

void RatingDialog::OnDestroy() {
  // Covers a dialog destroyed without Respond. The comparison keeps the end of an older dialog
  // from clearing the handle of a newer one.
  if (shown.raw() == this) shown.Reset();
}

void RatingDialogButton::OnPointerClick(ui::PointerEventData& /*eventData*/) { RatingPrompt::Respond(answer); }

}  // namespace engine
