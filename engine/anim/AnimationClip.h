#pragma once
// Keyframed clips of our own simple JSON format, animating the transform and sprite properties
// of an object and of its descendants (by a path of child names, "" for the object itself):
//
//   { "length": 0.5, "loop": false,
//     "curves":   [ { "path": "", "property": "localScale.x", "keys": [[0, 1], [0.5, 1.2, 0, 0]] } ],
//     "discrete": [ { "path": "Eye", "property": "active", "keys": [[0, true], [0.3, false]] },
//                   { "path": "Eye", "property": "sprite", "keys": [[0, "eye_open"]] } ],
//     "events":   [ { "time": 0.2, "function": "OnEvent", "string": "hit" } ] }
//
// Float properties: localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z,
// sprite.color.r/g/b/a, and "<Type>.<field>" properties registered by the code that owns them
// (AnimationProperties::RegisterFloat). Discrete properties hold their value from one key to
// the next: active, sprite.enabled, sprite.flipX, sprite.flipY (booleans), sprite (a sprite
// name). Keys are [time, value, inTangent, outTangent] as in AnimationCurve.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/AnimationCurve.h"

namespace engine {

class GameObject;

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

struct CurveBinding {
  std::string path;
  std::string property;
  AnimationCurve curve;
};

struct DiscreteKey {
  float time = 0;
  std::string value;  // "true"/"false" for booleans, a sprite name for "sprite"
};

struct DiscreteBinding {
  std::string path;
  std::string property;
  std::vector<DiscreteKey> keys;  // sorted by time
  // The value in force at `time` (the first key's before it).
  const std::string& ValueAt(float time) const;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds; 0 = the last key's time
  bool loop = false;
  std::vector<CurveBinding> curves;
  std::vector<DiscreteBinding> discrete;
  std::vector<AnimationEvent> events;

  struct FloatSample {
    const std::string* path;
    const std::string* property;
    float value;
  };
  struct DiscreteSample {
    const std::string* path;
    const std::string* property;
    const std::string* value;
  };

  float Length() const;
  // The values at `time` (clip time), without applying them.
  void Evaluate(float clipTime, std::vector<FloatSample>& floats, std::vector<DiscreteSample>& discretes) const;
  // Shows the clip at `time` (seconds, wrapped for loops, clamped otherwise) on `root`.
  void SampleAnimation(GameObject& root, float time) const;
  // Clip time for a state time (wraps or clamps).
  float ClipTime(float stateTime) const;

  // Parses the format above; false with a message naming the bad entry.
  static bool FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error);
  // Loads assets/<name>.json once and keeps it; null with an error logged when missing or bad.
  static std::shared_ptr<const AnimationClip> Load(const std::string& name);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Float properties of components that clips may drive ("LerpAnimation.lerp_t").
class AnimationProperties {
 public:
  using Getter = std::function<bool(GameObject&, float&)>;  // false when the object lacks it
  using Setter = std::function<void(GameObject&, float)>;
  static void RegisterFloat(const std::string& property, Getter get, Setter set);
  static bool IsKnownFloat(const std::string& property);
  static bool IsKnownDiscrete(const std::string& property);
  // Reads or writes a float property on an object; false when it has no such property.
  static bool GetFloat(GameObject& go, const std::string& property, float& value);
  static bool SetFloat(GameObject& go, const std::string& property, float value);
  // A property's name worked out once, for what writes it every frame. `property` must outlive it.
  struct FloatTarget {
    enum class Part : std::uint8_t { None, LocalPosition, LocalEulerAngles, LocalScale, SpriteColor };
    const std::string* property;
    Part part;  // None: a registered property (or none at all)
    int index;  // the axis or colour channel
  };
  static FloatTarget ParseFloat(const std::string& property);
  static bool SetFloat(GameObject& go, const FloatTarget& target, float value);
  static void SetDiscrete(GameObject& go, const std::string& property, const std::string& value);
};

// The object a binding path names below root ("" is root itself); null when missing.
GameObject* ResolveAnimationPath(GameObject& root, const std::string& path);

}  // namespace engine
