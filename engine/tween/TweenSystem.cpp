/*
 * Advances the registered top-level tweens once a frame and applies kill, complete, pause and play
 * to them by target. FrameUpdate and the bulk actions walk a copy of the shared list, because
 * callbacks may add or kill tweens meanwhile. A killed tween only turns inactive; Compact later
 * takes it off the list, together with tweens that have moved into a sequence.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Kept outside the system object, so a changed default carries over when another engine makes its
// own system.
Ease g_defaultEase = Ease::OutQuad;
}

TweenSystem::~TweenSystem() {
  // Break whatever the callbacks hold (often the tween itself) without running them.
  for (const TweenPtr& t : tweens_)
    if (!t->IsNested()) t->OnKill(nullptr).Kill(false);
}

TweenSystem& TweenSystem::Get() { return Engine::Current().GetSystem<TweenSystem>(); }
Ease TweenSystem::DefaultEase() { return g_defaultEase; }
void TweenSystem::SetDefaultEase(Ease ease) { g_defaultEase = ease; }

void TweenSystem::Add(const TweenPtr& tween) {
  if (tween && std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end()) tweens_.push_back(tween);
}

void TweenSystem::FrameUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  const std::vector<TweenPtr> now = tweens_;  // tweens made during the pass wait a frame
  // While this is set, Kill and KillAll called from callbacks leave the removal to the Compact at
  // the end of the pass.
  updating_ = true;
  for (const TweenPtr& t : now) {
    // The copy may still hold tweens that an earlier callback of this pass killed or put into a
    // sequence.
    if (!t->IsActive() || t->IsNested()) continue;
    try {
      if (t->LinkBroken()) {
        t->Kill(false);
        continue;
      }
      t->Advance(t->updateType() == UpdateType::Unscaled ? unscaled : scaled);
    } catch (const std::exception& e) {
      Log::Exception(std::string("tween callback failed, tween killed: ") + e.what());
      // The kill callback is cleared first, so it cannot throw from inside this handler.
      t->OnKill(nullptr).Kill(false);
    }
  }
  updating_ = false;
  Compact();
}

void TweenSystem::Compact() {
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

namespace {
template <class F>
int ForTarget(const std::vector<TweenPtr>& tweens, const void* target, F&& f) {
  int n = 0;
  const std::vector<TweenPtr> copy = tweens;  // actions may add or kill tweens
  for (const TweenPtr& t : copy)
    if (t->IsActive() && !t->IsNested() && (target == nullptr || t->target() == target)) {
      f(*t);
      ++n;
    }
  return n;
}
}  // namespace

int TweenSystem::Kill(const void* target, bool complete) {
  // ForTarget takes null to mean all targets, so without this test a null target would kill
  // everything.
  if (!target) return 0;
  const int n = ForTarget(tweens_, target, [complete](Tween& t) { t.Kill(complete); });
  if (!updating_) Compact();
  return n;
}

int TweenSystem::KillAll(bool complete) {
  const int n = ForTarget(tweens_, nullptr, [complete](Tween& t) { t.Kill(complete); });
  if (!updating_) Compact();
  return n;
}

int TweenSystem::Complete(const void* target) {
  return target ? ForTarget(tweens_, target, [](Tween& t) { t.Complete(); }) : 0;
}
int TweenSystem::Pause(const void* target) {
  return target ? ForTarget(tweens_, target, [](Tween& t) { t.Pause(); }) : 0;
}
int TweenSystem::Play(const void* target) {
  return target ? ForTarget(tweens_, target, [](Tween& t) { t.Play(); }) : 0;
}

std::vector<TweenPtr> TweenSystem::TweensOf(const void* target) const {
  std::vector<TweenPtr> out;
  for (const TweenPtr& t : tweens_)
    if (t->IsActive() && !t->IsNested() && (target == nullptr || t->target() == target)) out.push_back(t);
  return out;
}

int TweenSystem::ActiveCount(const void* target) const { return static_cast<int>(TweensOf(target).size()); }
// Paused tweens do not count here, though ActiveCount includes them; null matches only tweens
// without a target.
bool TweenSystem::IsTweening(const void* target) const {
  for (const TweenPtr& t : tweens_)
    if (t->IsPlaying() && !t->IsNested() && t->target() == target) return true;
  return false;
}

}  // namespace engine
