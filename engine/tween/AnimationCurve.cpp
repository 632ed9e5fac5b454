/*
 * Builds keyframe curves and samples them. The constructor sorts the keys and AddKey inserts in
 * place, so keys_ stays in time order, which the binary searches in Evaluate and AddKey rely on.
 * The ready-made curves differ only in the keys they hand to that constructor, and FromJson ends
 * in it too, so its input may list keys in any order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys at the same time keep the order given; between them the curve jumps from the
  // earlier one's value to the later one's.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  // Both tangents equal to this slope turn the cubic into a straight line; equal times were taken
  // out above, as they would divide by zero here.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0, 0}});
  // Flat tangents leave only 3s^2 - 2s^3 of the cubic: a quarter of the way in, about 0.16 of the
  // change is done.
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [k0, k1) holding the time.
  const auto it =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // An infinite tangent has to leave before the sum below, where zero times infinity at s = 0
  // would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are in value per unit of time while s runs over 0..1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return;
  // Taken out first, so that a key keeping its time does not collide with itself in AddKey; a new
  // time may give it another index.
  keys_.erase(keys_.begin() + index);
  AddKey(key);
}

float AnimationCurve::StartTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
float AnimationCurve::EndTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

namespace {

bool ReadNumber(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

}  // namespace

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
  if (!json.is_array()) {
    error = "a curve must be an array of keys";
    return false;
  }
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto& k = json[i];
    Keyframe key;
    bool ok = true;
    if (k.is_array()) {
      ok = k.size() >= 2 && k.size() <= 4 && ReadNumber(k[0], key.time) && ReadNumber(k[1], key.value) &&
           (k.size() < 3 || ReadNumber(k[2], key.inTangent)) && (k.size() < 4 || ReadNumber(k[3], key.outTangent));
    } else if (k.is_object()) {
      ok = k.contains("time") && k.contains("value") && ReadNumber(k["time"], key.time) &&
           ReadNumber(k["value"], key.value) &&
           (!k.contains("inTangent") || ReadNumber(k["inTangent"], key.inTangent)) &&
           (!k.contains("outTangent") || ReadNumber(k["outTangent"], key.outTangent));
    } else {
      ok = false;
    }
    if (!ok) {
      error = "key " + std::to_string(i) + " must be [time, value, inTangent, outTangent] or an object with numbers";
      return false;
    }
    keys.push_back(key);
  }
  // Reached only when every key was read, so `out` is untouched on failure.
  out = AnimationCurve(std::move(keys));
  return true;
}

nlohmann::json AnimationCurve::ToJson() const {
  // An explicit array, so a curve without keys is written as [] and not as null, which FromJson
  // refuses.
  nlohmann::json out = nlohmann::json::array();
  for (const Keyframe& k : keys_) out.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return out;
}

}  // namespace engine
