/*
 * Catches kittens that touch the box, moves them in with two tweens and keeps the label in step.
 * The size of kittyList is the box's fill level: it decides IsFull and, taken from the capacity,
 * gives the number shown. Start empties the list and joins the manager, whose OnGameClear later
 * spreads the caught kittens; FaceUp then counts the label back up without removing them from the
 * list.
 */
#include "src/play/props/GoalBox.h"

#include <algorithm>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "src/framework/log/Assert.h"
#include "src/play/EndLinks.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Data.h"
#include "src/play/props/GoalBoxManager.h"

namespace ZEB {

void GoalBox::SetMaxKitty(int value) {
  _maxKitty = value;
  ShowNumber(value);
}

void GoalBox::ShowNumber(int n) {
  if (maxKittyNumber) maxKittyNumber->SetText(std::to_string(n));
}

void GoalBox::Start() {
  ShowNumber(_maxKitty);
  kittyList.clear();
  kittyList.reserve(static_cast<std::size_t>(std::max(_maxKitty, 0)));
  if (GoalBoxManager* manager = GoalBoxManager::Ins()) manager->Add(this);
  else
    Assert::UnReachable("GoalBox \"" + gameObject().name() +
                        "\": its scene has no GoalBoxManager; the box is not counted in the level");
}

void GoalBox::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsFull() || !other || !other->CompareTag(Data::Kitty_Tag)) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  if (!kitty || kitty->hasJumpedIntoBox()) return;
  if (std::any_of(kittyList.begin(), kittyList.end(), [&](const auto& k) { return k.get() == kitty; })) return;
  kittyList.emplace_back(kitty);
  kitty->End();
  KittyJumpIn(*kitty);
  // With a capacity of 3, the first kitten caught leaves 2 on the label.
  ShowNumber(_maxKitty - static_cast<int>(kittyList.size()));
}

void GoalBox::KittyJumpIn(Kitty& kitty) {
  const glm::vec3 p0 = kitty.transform().position();
  const glm::vec3 p2 = jumpEndPoint ? jumpEndPoint->position() : transform().position();
  // The middle point lies halfway in x and jumpDy above the end: from (0, 0) to (2, 1) with jumpDy
  // 0.8 it is (1, 1.8).
  const glm::vec3 p1{(p0.x + p2.x) * 0.5f, p2.y + jumpDy, 0};
  EndLinks::PlayCatGoalVoice(p0);
  kitty.OnJumpStart();
  engine::Tweens::Path(kitty.transform(), {p0, p1, p2}, jumpDuration, 10)->SetEase(jumpInCurve);
  // The kitten may be gone when the tween ends, so the callback holds a Ref and checks it.
  engine::Ref<Kitty> ref(&kitty);
  engine::Tweens::Scale(kitty.transform(), 0.3f, jumpDuration)->SetEase(jumpInCurve_Scale).OnComplete([ref] {
    if (Kitty* k = ref.get()) k->OnJumpComplete();
  });
}

void GoalBox::OnGameClear() {
  const std::size_t n = kittyList.size();
  // A lone kitten keeps its place and direction.
  if (n < 2) return;
  const bool d = kittyList[0] ? kittyList[0]->WalkLeft() : false;
  for (const auto& k : kittyList)
    if (k) k->SetWalkLeft(d, true);
  const float half = faceUpDWidth * 0.5f;
  auto shift = [](const engine::Ref<Kitty>& k, glm::vec3 by) {
    if (k) k->transform().SetLocalPosition(k->transform().localPosition() + by);
  };
  shift(kittyList[0], {-half, 0, 0});
  shift(kittyList[1], {half, 0, 0});
  // The first two stand half of faceUpDWidth to either side (0.15 each at the default 0.3); a
  // third stays centred and is raised instead.
  if (n == 3) shift(kittyList[2], {0, 0.44f, 0});
  if (n > 3) Assert::UnReachable();
}

void GoalBox::FaceUp() {
  ++faceUpCount;
  // The list keeps its kittens, so faceUpCount supplies the climb: capacity 3 with 3 caught shows
  // 0, then 1 after the first call.
  ShowNumber(_maxKitty + faceUpCount - static_cast<int>(kittyList.size()));
}

void GoalBoxManager::OnGameClear() {
  for (GoalBox* box : list)
    if (box) box->OnGameClear();
}

}  // namespace ZEB
