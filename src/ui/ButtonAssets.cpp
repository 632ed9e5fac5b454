/*
 * Loads the button assets from JSON and chooses between base and override sounds. The field
 * readers share one contract: a missing field keeps the value the target already has, and a field
 * of the wrong type returns false with a message naming it. The Deserialize methods build on them
 * and put the path of a nested object in front of that message. ReadSE and ReadButtonAnimation
 * pair JSON names with members in a table, and Named lists the same clip names for ODButton to use
 * as override keys.
 */
#include "src/ui/ButtonAssets.h"

#include <nlohmann/json.hpp>

namespace KW {
namespace {

// `contains` is also false when `json` is not an object, so such a value reads as having no
// fields.
bool ReadText(const nlohmann::json& json, const char* field, std::string& out, std::string& error) {
  if (!json.contains(field)) return true;
  if (!json[field].is_string()) {
    error = std::string("field '") + field + "' must be a text";
    return false;
  }
  out = json[field].get<std::string>();
  return true;
}

bool ReadBool(const nlohmann::json& json, const char* field, bool& out, std::string& error) {
  if (!json.contains(field)) return true;
  if (!json[field].is_boolean()) {
    error = std::string("field '") + field + "' must be true or false";
    return false;
  }
  out = json[field].get<bool>();
  return true;
}

bool ReadFloat(const nlohmann::json& json, const char* field, float& out, std::string& error) {
  if (!json.contains(field)) return true;
  if (!json[field].is_number()) {
    error = std::string("field '") + field + "' must be a number";
    return false;
  }
  out = json[field].get<float>();
  return true;
}

// Takes the asset name through ReadText, then loads the clip. A missing field and an empty name
// both leave `out` as it was, so an empty name does not clear a clip set before. When the load
// fails, `out` is already null as the error is returned.
bool ReadClip(const nlohmann::json& json, const char* field, engine::AnimationClipPtr& out, std::string& error) {
  std::string name;
  if (!ReadText(json, field, name, error)) return false;
  if (name.empty()) return true;
  out = engine::AnimationClip::Load(name);
  if (!out) {
    error = std::string("field '") + field + "': no animation clip '" + name + "'";
    return false;
  }
  return true;
}

}  // namespace

CustomAudioSource SE::Convert(Key key) const {
  switch (key) {
    case Key::ButtonPushSE: return ButtonPushSE;
    case Key::ButtonEnterSE: return ButtonEnterSE;
    case Key::ButtonExitSE: return ButtonExitSE;
    case Key::PointerEnterSE: return PointerEnterSE;
    case Key::PointerDownSE: return PointerDownSE;
    case Key::PointerExitSE: return PointerExitSE;
  }
  return {};
}

// The choice is made key by key: an override that fills in just ButtonPushSE replaces that one
// sound, and the other five still come from this set.
CustomAudioSource SE::GetCAS(Key key, const SE& overrideSE) const {
  CustomAudioSource over = overrideSE.Convert(key);
  return over.keyName.empty() ? Convert(key) : over;
}

// Entries are written straight into `out` in table order, so a bad third field leaves the first
// two already changed.
bool ReadSE(const nlohmann::json& json, SE& out, std::string& error) {
  if (!json.is_object()) {
    error = "the sound keys must be an object";
    return false;
  }
  const std::pair<const char*, CustomAudioSource*> fields[] = {
      {"ButtonPushSE", &out.ButtonPushSE},   {"ButtonEnterSE", &out.ButtonEnterSE},
      {"ButtonExitSE", &out.ButtonExitSE},   {"PointerEnterSE", &out.PointerEnterSE},
      {"PointerDownSE", &out.PointerDownSE}, {"PointerExitSE", &out.PointerExitSE}};
  for (const auto& [name, key] : fields) {
    if (!json.contains(name)) continue;
    // The conversion reports a bad value by throwing, which is turned here into the bool and
    // message that callers expect.
    try {
      *key = json[name].get<CustomAudioSource>();
    } catch (const nlohmann::json::exception&) {
      error = std::string("field '") + name + "' must be a sound key";
      return false;
    }
  }
  return true;
}

// Both fields are optional. Messages nest, for example "SE: field 'ButtonPushSE' must be a sound
// key".
bool ODButtonSESO::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!ReadText(json, "memo", memo, error)) return false;
  if (!json.contains("SE")) return true;
  if (!ReadSE(json["SE"], SE, error)) {
    error = "SE: " + error;
    return false;
  }
  return true;
}

std::pair<engine::AnimationClipPtr, engine::AnimationClipPtr> ButtonAnimation::Generate(
    const engine::AnimationClipPtr& key, const engine::AnimationClipPtr& value) {
  return {key, value ? value : key};
}

// ODButton passes each name to the override controller as the key of the clip to replace. A new
// clip needs an entry here, one in ReadButtonAnimation and a larger array size.
std::array<std::pair<const char*, engine::AnimationClipPtr>, 14> ButtonAnimation::Named() const {
  return {{{"Life_Hide", Life_Hide},
           {"Life_Enter", Life_Enter},
           {"Life_Idle", Life_Idle},
           {"Life_Exit", Life_Exit},
           {"Life_ON_Enable", Life_ON_Enable},
           {"Life_OFF_Disable", Life_OFF_Disable},
           {"Pointer_Reset", Pointer_Reset},
           {"Pointer_Enter", Pointer_Enter},
           {"Pointer_Down", Pointer_Down},
           {"Pointer_Click", Pointer_Click},
           {"Pointer_Cancel", Pointer_Cancel},
           {"Pointer_LongHold", Pointer_LongHold},
           {"Life_Toggled", Life_Toggled},
           {"Life_Untoggled", Life_Untoggled}}};
}

bool ReadButtonAnimation(const nlohmann::json& json, ButtonAnimation& out, std::string& error) {
  const std::pair<const char*, engine::AnimationClipPtr*> fields[] = {
      {"Life_Hide", &out.Life_Hide},           {"Life_Enter", &out.Life_Enter},
      {"Life_Idle", &out.Life_Idle},           {"Life_Exit", &out.Life_Exit},
      {"Life_ON_Enable", &out.Life_ON_Enable}, {"Life_OFF_Disable", &out.Life_OFF_Disable},
      {"Pointer_Reset", &out.Pointer_Reset},   {"Pointer_Enter", &out.Pointer_Enter},
      {"Pointer_Down", &out.Pointer_Down},     {"Pointer_Click", &out.Pointer_Click},
      {"Pointer_Cancel", &out.Pointer_Cancel}, {"Pointer_LongHold", &out.Pointer_LongHold},
      {"Life_Toggled", &out.Life_Toggled},     {"Life_Untoggled", &out.Life_Untoggled}};
  for (const auto& [name, clip] : fields)
    if (!ReadClip(json, name, *clip, error)) return false;
  return true;
}

bool ODButtonSO::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!ReadText(json, "memo", memo, error)) return false;
  if (!json.contains("Anim")) return true;
  const nlohmann::json& a = json["Anim"];
  if (!a.is_object()) {
    error = "field 'Anim' must be an object";
    return false;
  }
  // The chain stops at the first bad field, so `error` holds one message and the fields after it
  // are not read.
  if (!ReadBool(a, "hasEterAnim", Anim.hasEterAnim, error) ||
      !ReadFloat(a, "animEnterExitSec", Anim.animEnterExitSec, error) ||
      !ReadBool(a, "isNoOverride", Anim.isNoOverride, error)) {
    error = "Anim: " + error;
    return false;
  }
  if (a.contains("animatorInfo") && !ReadButtonAnimation(a["animatorInfo"], Anim.animatorInfo, error)) {
    error = "Anim.animatorInfo: " + error;
    return false;
  }
  return true;
}

// Reads into a local set first, so a failed read leaves this asset untouched. On success all
// fourteen members are overwritten, and a clip absent from the JSON becomes null instead of
// keeping its earlier value.
bool ButtonDataSO::Deserialize(const nlohmann::json& json, std::string& error) {
  ButtonAnimation clips;
  if (!ReadButtonAnimation(json, clips, error)) return false;
  Life_Enter = clips.Life_Enter;
  Life_Exit = clips.Life_Exit;
  Life_Hide = clips.Life_Hide;
  Life_Idle = clips.Life_Idle;
  Life_ON_Enable = clips.Life_ON_Enable;
  Life_OFF_Disable = clips.Life_OFF_Disable;
  Pointer_Reset = clips.Pointer_Reset;
  Pointer_Enter = clips.Pointer_Enter;
  Pointer_Down = clips.Pointer_Down;
  Pointer_Click = clips.Pointer_Click;
  Pointer_Cancel = clips.Pointer_Cancel;
  Pointer_LongHold = clips.Pointer_LongHold;
  Life_Toggled = clips.Life_Toggled;
  Life_Untoggled = clips.Life_Untoggled;
  return true;
}

}  // namespace KW
