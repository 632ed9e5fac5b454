#pragma once
// Making tweens. Every tween made here is handed to the frame's tween system at once and runs
// from the next tween pass; shortcuts on a scene object (transform, renderer, audio source)
// target that component, so Kill(&component) finds them, and are linked to it, so they stop
// when it is destroyed. Colours of shared materials target the material.
//
//   Tweens::LocalMoveY(t, 1.f, 0.5f)->SetRelative().SetEase(Ease::OutBack);
//   auto seq = Tweens::Sequence();
//   seq->Append(Tweens::Scale(t, 1.f, 0.3f)).AppendCallback([] { ... });
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class SpriteRenderer;
class AudioSource;

// The settings of a shake. Strength is the largest offset (units, degrees or scale); vibrato
// the number of direction changes per second; randomness how far (0..180 degrees) each new
// direction may turn from the reverse of the last; snapping rounds the shaken values to whole
// numbers; fadeOut shrinks the offsets to nothing over the duration. Every shake ends exactly
// on its start value. Directions come from engine::Random, so a seeded run repeats them.
struct ShakeSettings {
  float duration = 1.f;
  glm::vec3 strength{1.f, 1.f, 0.f};
  int vibrato = 10;
  float randomness = 90.f;
  bool snapping = false;
  bool fadeOut = true;
};

class Tweens {
 public:
  // Transform position: world or local, all axes or one.
  static TweenPtr Move(Transform& t, const glm::vec3& to, float duration);
  static TweenPtr LocalMove(Transform& t, const glm::vec3& to, float duration);
  static TweenPtr MoveX(Transform& t, float to, float duration);
  static TweenPtr MoveY(Transform& t, float to, float duration);
  static TweenPtr MoveZ(Transform& t, float to, float duration);
  static TweenPtr LocalMoveX(Transform& t, float to, float duration);
  static TweenPtr LocalMoveY(Transform& t, float to, float duration);
  static TweenPtr LocalMoveZ(Transform& t, float to, float duration);
  // Along a Catmull-Rom path from where the transform is through the points (a first point
  // equal to the start is not repeated), at constant speed; `resolution` samples per segment.
  static TweenPtr Path(Transform& t, std::vector<glm::vec3> points, float duration, int resolution = 10);
  static TweenPtr LocalPath(Transform& t, std::vector<glm::vec3> points, float duration, int resolution = 10);

  // Local scale.
  static TweenPtr Scale(Transform& t, const glm::vec3& to, float duration);
  static TweenPtr Scale(Transform& t, float to, float duration);

  // Rotation to Euler angles (degrees), taking the shortest way.
  static TweenPtr Rotate(Transform& t, const glm::vec3& eulerTo, float duration);
  static TweenPtr LocalRotate(Transform& t, const glm::vec3& eulerTo, float duration);
  static TweenPtr RotateQuaternion(Transform& t, const glm::quat& to, float duration);
  static TweenPtr LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration);

  // Shakes of local position, local rotation (degrees) and local scale. The float strengths
  // shake in the x-y plane (position, scale) or about z (rotation).
  static TweenPtr ShakePosition(Transform& t, const ShakeSettings& settings);
  static TweenPtr ShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                                float randomness = 90.f, bool snapping = false, bool fadeOut = true);
  static TweenPtr ShakeRotation(Transform& t, const ShakeSettings& settings);
  static TweenPtr ShakeRotation(Transform& t, float duration, float strength = 90.f, int vibrato = 10,
                                float randomness = 90.f, bool fadeOut = true);
  static TweenPtr ShakeScale(Transform& t, const ShakeSettings& settings);
  static TweenPtr ShakeScale(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);

  // Colours: a sprite renderer's colour, a shared material's main colour; Fade moves alpha only.
  static TweenPtr Color(SpriteRenderer& r, const engine::Color& to, float duration);
  static TweenPtr Fade(SpriteRenderer& r, float alpha, float duration);
  static TweenPtr Color(const MaterialPtr& m, const engine::Color& to, float duration);
  static TweenPtr Fade(const MaterialPtr& m, float alpha, float duration);

  // An audio source's volume.
  static TweenPtr Volume(AudioSource& s, float to, float duration);

  // Any value through a getter and a setter; `link` (optional) ties the tween's life to an
  // object, which is also its target.
  static TweenPtr To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                     const Object* link = nullptr);
  static TweenPtr To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to, float duration,
                     const Object* link = nullptr);
  static TweenPtr To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration,
                     const Object* link = nullptr);
  static TweenPtr To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to, float duration,
                     const Object* link = nullptr);
  static TweenPtr To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color to,
                     float duration, const Object* link = nullptr);
  // A value from `from` to `to`, handed to `onValue` at every step.
  static TweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue);

  // A call after `delay` seconds of scaled (default) or real time; 0 runs it in the next
  // tween pass, never inside the caller.
  static TweenPtr DelayedCall(float delay, TweenCallback callback, UpdateType update = UpdateType::Scaled);

  static SequencePtr Sequence();

  // Hands a tween made elsewhere to the system (the shortcuts above do it themselves).
  static TweenPtr Register(TweenPtr tween);

  // The tweens of a target (a component, a material, or what SetTarget named).
  static int Kill(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const void* target);
  static bool IsTweening(const void* target);
  static int ActiveCount(const void* target = nullptr);
};

// The random offsets of a shake, one per segment, the last one zero. Exposed for tests.
std::vector<glm::vec3> MakeShakeOffsets(const ShakeSettings& settings);
// The offset at an eased progress 0..1 along those offsets (starting from zero).
glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& offsets, float eased);

}  // namespace engine
