/*
 * Pops the label up from a small scale; a label already active is left alone, so a repeated call
 * does not restart the tween.
 */
#include "src/play/levelend/FailureCue.h"

#include "engine/tween/Tweens.h"

namespace ZEB {

void FailureCue::Show() {
  engine::GameObject* go = label.get();
  if (!go || go->activeSelf()) return;
  go->SetActive(true);
  go->transform().SetLocalScale({0.3f, 0.3f, 1});
  engine::Tweens::Scale(go->transform(), 1.f, 0.3f)->SetEase(engine::Ease::OutBack);
}

void FailureCue::ShowIfPresent() {
  if (FailureCue* cue = FailureCue::Ins()) cue->Show();
}

}  // namespace ZEB
