#pragma once
// An animation curve: keyframes with in and out tangents, evaluated as cubic Hermite segments
// between neighbouring keys and held flat before the first key and after the last. An
// infinite tangent makes the segment stepped (it keeps the value of its first key).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Ready-made curves.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Inserts a key in time order and returns its index; -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);
  void MoveKey(int index, const Keyframe& key);
  // Time of the first and of the last key (0 without keys).
  float StartTime() const;
  float EndTime() const;

  // Reads an array of keys, each either [time, value, inTangent, outTangent] (tangents
  // optional, default 0) or {"time", "value", "inTangent", "outTangent"}. On failure returns
  // false and leaves a message naming the bad key in `error`.
  static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);
  nlohmann::json ToJson() const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
