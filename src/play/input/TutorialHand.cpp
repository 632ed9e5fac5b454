/*
 * Plays one looping tween sequence on the hand's transform while the component is enabled. A new
 * path or a new enabling kills the old sequence and builds another from the current end points.
 */
#include "src/play/input/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace ZEB {

void TutorialHand::SetPath(glm::vec2 start, glm::vec2 end) {
  from = start;
  to = end;
  // While the hand is inactive only the path is stored; OnEnable() plays it later.
  if (gameObject().activeInHierarchy() && enabled()) Play();
}

void TutorialHand::OnEnable() { Play(); }

void TutorialHand::OnDisable() { engine::Tweens::Kill(&transform()); }

void TutorialHand::Play() {
  engine::Transform& t = transform();
  engine::Tweens::Kill(&t);
  const float z = t.position().z;
  t.SetPosition({from, z});
  t.SetLocalScale({1, 1, 1});
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  auto seq = engine::Tweens::Sequence();
  const glm::vec3 start{from, z}, end{to, z};
  // Each round shows the hand again at the start.
  seq->AppendCallback(
      [ref = engine::Ref<engine::Transform>(&t), shown = engine::Ref<engine::SpriteRenderer>(sprite), start] {
        if (ref) ref->SetPosition(start);
        if (shown) shown->color.a = 1;
      });
  seq->AppendInterval(0.2f);
  seq->Append(engine::Tweens::Scale(t, 0.85f, 0.15f));  // the press
  engine::TweenPtr slide = engine::Tweens::Move(t, end, SLIDE_SECONDS);
  slide->SetEase(engine::Ease::InOutSine);
  seq->Append(slide);
  seq->AppendInterval(0.3f);
  seq->Append(engine::Tweens::Scale(t, 1.f, 0.15f));  // letting go
  if (sprite) seq->Join(engine::Tweens::Fade(*sprite, 0.f, 0.3f));
  // The fade runs beside the shorter scale, so letting go takes 0.3 s, and 0.45 s of the 2.6 s
  // remain as the pause.
  seq->AppendInterval(LOOP_SECONDS - 0.2f - 0.15f - SLIDE_SECONDS - 0.3f - 0.3f);
  // Kill() finds the sequence by this target; without it an old loop would go on beside the new
  // one.
  seq->SetTarget(&t);
  seq->SetLoops(-1);
}

}  // namespace ZEB
