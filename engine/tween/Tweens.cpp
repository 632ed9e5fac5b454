/*
 * Turns requests such as move, fade or shake into a pair of closures, one reading the start and
 * one showing an eased progress, and hands them to the tween system inside a Tweener. The public
 * methods pick getters and setters, the local helpers build the closures, and Register adds the
 * result before returning it for further settings. Targets are not read when a tween is created
 * but when it leaves its delay, so the startup closure must run before the apply closure. The two
 * share what was read through a shared state object. Component tweens are linked to their
 * component; material tweens hold a weak pointer instead.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/CatmullRomPath.h"

namespace engine {

namespace {

// Works for t outside 0..1, which easings with overshoot produce: from 2 to 4 at t = 1.1 gives
// 4.2.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
template <>
engine::Color LerpValue(const engine::Color& a, const engine::Color& b, float t) {
  return engine::Color::LerpUnclamped(a, b, t);
}

// A value tween: start read at startup (end made absolute when relative), unclamped lerp.
// `alive` says whether the target still exists; a dead target fails the startup and makes
// later steps do nothing.
template <class T>
TweenPtr MakeValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                        const std::function<bool()>& alive) {
  // Held by shared pointer because each closure keeps its own captures: what startup writes here
  // must be seen by apply.
  struct State {
    T start{}, end{};
  };
  auto state = std::make_shared<State>();
  state->end = to;
  auto startup = [state, get, alive](bool relative) {
    // Tested before get() runs, since the getters passed in by the shortcuts dereference their
    // target without a check. An empty `alive` means there is nothing to watch.
    if (alive && !alive()) return false;
    state->start = get();
    // Until now `end` held the offset: a start of 5 and an offset of 3 make the end 8.
    if (relative) state->end = state->start + state->end;
    return true;
  };
  auto apply = [state, set, alive](float e) {
    if (alive && !alive()) return;
    set(LerpValue(state->start, state->end, e));
  };
  return Tweens::Register(std::make_shared<Tweener>(duration, std::move(startup), std::move(apply)));
}

template <class C>
std::function<bool()> AliveOf(const C& c) {
  Ref<const C> ref(&c);
  return [ref] { return static_cast<bool>(ref); };
}

// Stores the address of the Object part as the target, so a lookup must pass that same address.
// The link makes the tween die with the object.
TweenPtr OnComponent(const TweenPtr& t, const Object& o) {
  t->SetTarget(&o).SetLink(o);
  return t;
}

// A value tween owned by an object. The liveness test watches `owner`, so the closures given here
// may use the owner unchecked, but nothing else that could die earlier.
template <class T>
TweenPtr ValueOn(const Object& owner, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  Ref<const Object> ref(&owner);
  return OnComponent(
      MakeValueTween<T>(std::move(get), std::move(set), to, duration, [ref] { return static_cast<bool>(ref); }), owner);
}

TweenPtr AxisMove(Transform& t, int axis, float to, float duration, bool local) {
  Ref<Transform> r(&t);
  auto get = [r, axis, local] { return (local ? r->localPosition() : r->position())[axis]; };
  auto set = [r, axis, local](float v) {
    // Reads the whole position again at each step and replaces one component, so tweens on
    // different axes of the same transform can run together without undoing each other.
    glm::vec3 p = local ? r->localPosition() : r->position();
    p[axis] = v;
    local ? r->SetLocalPosition(p) : r->SetPosition(p);
  };
  return ValueOn<float>(t, get, set, to, duration);
}

// The path can only be built at startup, because its first point is wherever the transform stands
// then. Apply therefore captures an empty path object that startup fills in.
TweenPtr PathTween(Transform& t, std::vector<glm::vec3> points, float duration, int resolution, bool local) {
  Ref<Transform> r(&t);
  auto path = std::make_shared<CatmullRomPath>();
  auto startup = [r, path, points = std::move(points), resolution, local](bool relative) {
    if (!r) return false;
    const glm::vec3 start = local ? r->localPosition() : r->position();
    std::vector<glm::vec3> all{start};
    for (const glm::vec3& p : points) {
      // Relative points are offsets from the start, not from the previous point: a start at x = 2
      // with offsets 1 and 3 passes through 3 and 5.
      const glm::vec3 q = relative ? start + p : p;
      // Drops leading points that coincide with the start, so the path does not open with a
      // segment of no length. Once a second point is in, later repeats are kept.
      if (glm::distance(q, all.back()) > 1e-6f || all.size() > 1) all.push_back(q);
    }
    *path = CatmullRomPath(std::move(all), resolution);
    return true;
  };
  auto apply = [r, path, local](float e) {
    if (!r) return;
    const glm::vec3 p = path->PointAtFraction(e);
    local ? r->SetLocalPosition(p) : r->SetPosition(p);
  };
  return OnComponent(Tweens::Register(std::make_shared<Tweener>(duration, std::move(startup), std::move(apply))), t);
}

// Tweens between two quaternions, in local or world space. Since only the final orientation is
// known, a three-quarter turn is shown as a quarter turn the other way and a whole turn as no
// motion.
TweenPtr RotateTween(Transform& t, glm::quat to, float duration, bool local) {
  Ref<Transform> r(&t);
  struct State {
    glm::quat start{1, 0, 0, 0}, end{1, 0, 0, 0};
  };
  auto state = std::make_shared<State>();
  state->end = to;
  auto startup = [r, state, local](bool relative) {
    if (!r) return false;
    state->start = local ? r->localRotation() : r->rotation();
    // With the offset on the left it is applied after the start rotation, so it turns about the
    // parent's axes (local) or the world's, not the object's own.
    if (relative) state->end = state->end * state->start;
    return true;
  };
  // The result is normalized because slerp falls back to a plain linear mix when the rotations
  // nearly match, which does not keep unit length.
  auto apply = [r, state, local](float e) {
    if (!r) return;
    // slerp turns the short way round (it flips the end when the two differ by more than half).
    const glm::quat q = glm::normalize(glm::slerp(state->start, state->end, e));
    local ? r->SetLocalRotation(q) : r->SetRotation(q);
  };
  return OnComponent(Tweens::Register(std::make_shared<Tweener>(duration, std::move(startup), std::move(apply))), t);
}

enum class ShakeKind { Position, Rotation, Scale };

// Shakes a local value around where it was at startup. The relative setting has no effect, as the
// offsets are always added to that start.
TweenPtr ShakeTween(Transform& t, const ShakeSettings& s, ShakeKind kind) {
  Ref<Transform> r(&t);
  struct State {
    glm::vec3 start{0.f};
    std::vector<glm::vec3> offsets;
  };
  auto state = std::make_shared<State>();
  auto read = [kind](const Transform& tr) {
    switch (kind) {
      case ShakeKind::Position: return tr.localPosition();
      case ShakeKind::Rotation: return tr.localEulerAngles();
      case ShakeKind::Scale: return tr.localScale();
    }
    return glm::vec3(0.f);
  };
  auto startup = [r, state, s, read](bool) {
    if (!r) return false;
    state->start = read(*r);
    // Drawn once here, not per step, so a given progress always shows the same offset for this
    // tween.
    state->offsets = MakeShakeOffsets(s);
    return true;
  };
  auto apply = [r, state, kind, snapping = s.snapping](float e) {
    if (!r) return;
    const bool atEnd = e >= 1.f;
    glm::vec3 v = state->start + ShakeOffsetAt(state->offsets, e);
    // Rounds the final value, not the offset: a start of 0.3 with an offset of 0.4 shows 1.
    if (snapping && !atEnd) v = glm::round(v);
    // Puts back the exact start, free of rounding and float error, also when the easing overshoots
    // past 1.
    if (atEnd) v = state->start;
    switch (kind) {
      case ShakeKind::Position: r->SetLocalPosition(v); break;
      case ShakeKind::Rotation: r->SetLocalEulerAngles(v); break;
      case ShakeKind::Scale: r->SetLocalScale(v); break;
    }
  };
  return OnComponent(Tweens::Register(std::make_shared<Tweener>(s.duration, std::move(startup), std::move(apply))), t);
}

}  // namespace

// Makes the points a shake visits at equal steps of eased progress, ending on zero. Vibrato is
// swings per second: 10 over 0.5 s gives 5 segments, four random offsets and the final zero.
std::vector<glm::vec3> MakeShakeOffsets(const ShakeSettings& s) {
  // At least two segments, so there is one real swing and the fade below never divides by zero.
  const int segments = std::max(2, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * s.duration)));
  const float randomness = std::clamp(s.randomness, 0.f, 180.f);
  std::vector<glm::vec3> out;
  out.reserve(static_cast<std::size_t>(segments));
  float angle = Random::Range(0.f, 360.f);
  const float phase = Random::Range(0.f, 360.f);  // turns the z component against the plane
  for (int i = 0; i < segments - 1; ++i) {
    // Swings to the opposite side, give or take `randomness` degrees. At 0 the shake stays on one
    // line; at 180 the next direction can be any.
    if (i > 0) angle = angle - 180.f + Random::Range(-randomness, randomness);
    // With 5 segments the four offsets are scaled by 1, 0.75, 0.5 and 0.25.
    const float decay = s.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(segments - 1) : 1.f;
    const float a = glm::radians(angle);
    const glm::vec3 dir(std::cos(a), std::sin(a), std::cos(a + glm::radians(phase)));
    // Strength scales each axis separately, so a zero component keeps that axis still.
    out.push_back(dir * s.strength * decay);
  }
  out.emplace_back(0.f);
  return out;
}

// Interpolates linearly between neighbouring offsets. With 5 offsets, progress 0.5 gives x = 2.5:
// segment 2, halfway from offsets[1] to offsets[2].
glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& offsets, float eased) {
  if (offsets.empty()) return glm::vec3(0.f);
  const float n = static_cast<float>(offsets.size());
  const float x = std::clamp(eased, 0.f, 1.f) * n;
  // At progress 1 x equals the size; the cap keeps the last segment with f = 1, which lands on the
  // last offset.
  const std::size_t seg = std::min(static_cast<std::size_t>(x), offsets.size() - 1);
  const float f = x - static_cast<float>(seg);
  const glm::vec3 from = seg == 0 ? glm::vec3(0.f) : offsets[seg - 1];
  return from + (offsets[seg] - from) * f;
}

// Returns the same pointer, so callers can still set target, link, ease or callbacks before the
// first step.
TweenPtr Tweens::Register(TweenPtr tween) {
  TweenSystem::Get().Add(tween);
  return tween;
}

TweenPtr Tweens::Move(Transform& t, const glm::vec3& to, float d) {
  Ref<Transform> r(&t);
  return ValueOn<glm::vec3>(
      t, [r] { return r->position(); }, [r](glm::vec3 v) { r->SetPosition(v); }, to, d);
}
TweenPtr Tweens::LocalMove(Transform& t, const glm::vec3& to, float d) {
  Ref<Transform> r(&t);
  return ValueOn<glm::vec3>(
      t, [r] { return r->localPosition(); }, [r](glm::vec3 v) { r->SetLocalPosition(v); }, to, d);
}
TweenPtr Tweens::MoveX(Transform& t, float to, float d) { return AxisMove(t, 0, to, d, false); }
TweenPtr Tweens::MoveY(Transform& t, float to, float d) { return AxisMove(t, 1, to, d, false); }
TweenPtr Tweens::MoveZ(Transform& t, float to, float d) { return AxisMove(t, 2, to, d, false); }
TweenPtr Tweens::LocalMoveX(Transform& t, float to, float d) { return AxisMove(t, 0, to, d, true); }
TweenPtr Tweens::LocalMoveY(Transform& t, float to, float d) { return AxisMove(t, 1, to, d, true); }
TweenPtr Tweens::LocalMoveZ(Transform& t, float to, float d) { return AxisMove(t, 2, to, d, true); }

TweenPtr Tweens::Path(Transform& t, std::vector<glm::vec3> points, float d, int resolution) {
  return PathTween(t, std::move(points), d, resolution, false);
}
TweenPtr Tweens::LocalPath(Transform& t, std::vector<glm::vec3> points, float d, int resolution) {
  return PathTween(t, std::move(points), d, resolution, true);
}

TweenPtr Tweens::Scale(Transform& t, const glm::vec3& to, float d) {
  Ref<Transform> r(&t);
  return ValueOn<glm::vec3>(
      t, [r] { return r->localScale(); }, [r](glm::vec3 v) { r->SetLocalScale(v); }, to, d);
}
TweenPtr Tweens::Scale(Transform& t, float to, float d) { return Scale(t, glm::vec3(to), d); }

TweenPtr Tweens::Rotate(Transform& t, const glm::vec3& e, float d) {
  return RotateTween(t, QuatFromEuler(e), d, false);
}
TweenPtr Tweens::LocalRotate(Transform& t, const glm::vec3& e, float d) {
  return RotateTween(t, QuatFromEuler(e), d, true);
}
TweenPtr Tweens::RotateQuaternion(Transform& t, const glm::quat& q, float d) { return RotateTween(t, q, d, false); }
TweenPtr Tweens::LocalRotateQuaternion(Transform& t, const glm::quat& q, float d) { return RotateTween(t, q, d, true); }

TweenPtr Tweens::ShakePosition(Transform& t, const ShakeSettings& s) { return ShakeTween(t, s, ShakeKind::Position); }
TweenPtr Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                               bool snapping, bool fadeOut) {
  return ShakePosition(t, ShakeSettings{duration, {strength, strength, 0.f}, vibrato, randomness, snapping, fadeOut});
}
TweenPtr Tweens::ShakeRotation(Transform& t, const ShakeSettings& s) { return ShakeTween(t, s, ShakeKind::Rotation); }
TweenPtr Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  // Strength on z alone, so the shake only uses the z term of each direction and rolls in the
  // screen plane.
  return ShakeRotation(t, ShakeSettings{duration, {0.f, 0.f, strength}, vibrato, randomness, false, fadeOut});
}
TweenPtr Tweens::ShakeScale(Transform& t, const ShakeSettings& s) { return ShakeTween(t, s, ShakeKind::Scale); }
TweenPtr Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, ShakeSettings{duration, {strength, strength, 0.f}, vibrato, randomness, false, fadeOut});
}

TweenPtr Tweens::Color(SpriteRenderer& sr, const engine::Color& to, float d) {
  Ref<SpriteRenderer> r(&sr);
  return ValueOn<engine::Color>(
      sr, [r] { return r->color; }, [r](engine::Color c) { r->color = c; }, to, d);
}
// Writes alpha alone and leaves the other channels as they are, whereas a Color tween on the same
// sprite writes alpha too.
TweenPtr Tweens::Fade(SpriteRenderer& sr, float alpha, float d) {
  Ref<SpriteRenderer> r(&sr);
  return ValueOn<float>(
      sr, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, d);
}

// The weak pointer keeps the tween from prolonging the material's life. With no link to kill it, a
// tween already started does nothing further once the material is gone; one not yet started, or
// given a null material, fails its startup.
TweenPtr Tweens::Color(const MaterialPtr& m, const engine::Color& to, float d) {
  std::weak_ptr<Material> w = m;
  auto t = MakeValueTween<engine::Color>([w] { return w.lock()->color; },
                                         [w](engine::Color c) {
                                           if (auto p = w.lock()) p->color = c;
                                         },
                                         to, d, [w] { return !w.expired(); });
  t->SetTarget(m.get());
  return t;
}
TweenPtr Tweens::Fade(const MaterialPtr& m, float alpha, float d) {
  std::weak_ptr<Material> w = m;
  auto t = MakeValueTween<float>([w] { return w.lock()->color.a; },
                                 [w](float a) {
                                   if (auto p = w.lock()) p->color.a = a;
                                 },
                                 alpha, d, [w] { return !w.expired(); });
  t->SetTarget(m.get());
  return t;
}

TweenPtr Tweens::Volume(AudioSource& s, float to, float d) {
  Ref<AudioSource> r(&s);
  return ValueOn<float>(
      s, [r] { return r->volume(); }, [r](float v) { r->SetVolume(v); }, to, d);
}

namespace {
// Without a link nothing watches the captures of `get` and `set`, so they must stay valid until
// the tween ends, and no target is set for Kill to find it by. With a link, that object becomes
// the target as well.
template <class T>
TweenPtr GenericTo(std::function<T()> get, std::function<void(T)> set, T to, float d, const Object* link) {
  if (!link) return MakeValueTween<T>(std::move(get), std::move(set), to, d, nullptr);
  return ValueOn<T>(*link, std::move(get), std::move(set), to, d);
}
}  // namespace

TweenPtr Tweens::To(std::function<float()> g, std::function<void(float)> s, float to, float d, const Object* l) {
  return GenericTo<float>(std::move(g), std::move(s), to, d, l);
}
TweenPtr Tweens::To(std::function<glm::vec2()> g, std::function<void(glm::vec2)> s, glm::vec2 to, float d,
                    const Object* l) {
  return GenericTo<glm::vec2>(std::move(g), std::move(s), to, d, l);
}
TweenPtr Tweens::To(std::function<glm::vec3()> g, std::function<void(glm::vec3)> s, glm::vec3 to, float d,
                    const Object* l) {
  return GenericTo<glm::vec3>(std::move(g), std::move(s), to, d, l);
}
TweenPtr Tweens::To(std::function<glm::vec4()> g, std::function<void(glm::vec4)> s, glm::vec4 to, float d,
                    const Object* l) {
  return GenericTo<glm::vec4>(std::move(g), std::move(s), to, d, l);
}
TweenPtr Tweens::To(std::function<engine::Color()> g, std::function<void(engine::Color)> s, engine::Color to, float d,
                    const Object* l) {
  return GenericTo<engine::Color>(std::move(g), std::move(s), to, d, l);
}

// Both ends are fixed by the caller, so nothing is read at startup and the relative setting is
// ignored. From 10 to 20, an eased progress of 0.25 passes 12.5 to the callback.
TweenPtr Tweens::Float(float from, float to, float d, std::function<void(float)> onValue) {
  auto startup = [](bool) { return true; };
  auto apply = [from, to, onValue = std::move(onValue)](float e) {
    if (onValue) onValue(from + (to - from) * e);
  };
  return Register(std::make_shared<Tweener>(d, std::move(startup), std::move(apply)));
}

// The wait is the duration of a tween that shows nothing, not its delay setting, and the callback
// is its completion callback. Killing it without completing therefore cancels the call.
TweenPtr Tweens::DelayedCall(float delay, TweenCallback callback, UpdateType update) {
  auto t = Register(std::make_shared<Tweener>(std::max(0.f, delay), nullptr, nullptr));
  t->SetEase(Ease::Linear).SetUpdate(update).OnComplete(std::move(callback));
  return t;
}

SequencePtr Tweens::Sequence() {
  // Qualified because inside this class the plain name means the method.
  auto s = std::make_shared<engine::Sequence>();
  // Added directly, since Register would return a plain TweenPtr and lose Append and Join for the
  // caller.
  TweenSystem::Get().Add(s);
  return s;
}

// Only top-level tweens are matched and counted; one placed inside a sequence is controlled
// through that sequence.
int Tweens::Kill(const void* target, bool complete) { return TweenSystem::Get().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return TweenSystem::Get().KillAll(complete); }
int Tweens::Complete(const void* target) { return TweenSystem::Get().Complete(target); }
bool Tweens::IsTweening(const void* target) { return TweenSystem::Get().IsTweening(target); }
int Tweens::ActiveCount(const void* target) { return TweenSystem::Get().ActiveCount(target); }

}  // namespace engine
