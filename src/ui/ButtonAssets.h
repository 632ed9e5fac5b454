#pragma once
// The data assets of the menu buttons: their six sound keys (ODButtonSESO), their shared
// animation settings (ODButtonSO) and the clip sets that a button's animation override uses.
#include <array>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "src/audio/CustomAudioSource.h"
#include "src/framework/Bases.h"
#include "src/framework/EnumValues.h"

namespace KW {

// The six sound keys of a button, in this order.
struct SE {
  enum class Key : int {
    ButtonPushSE = 0,
    ButtonEnterSE = 1,
    ButtonExitSE = 2,
    PointerEnterSE = 3,
    PointerDownSE = 4,
    PointerExitSE = 5,
  };
  static constexpr int kKeyCount = 6;

  CustomAudioSource ButtonPushSE, ButtonEnterSE, ButtonExitSE, PointerEnterSE, PointerDownSE, PointerExitSE;

  // The entry of `key`; an out-of-range key gives an empty entry.
  CustomAudioSource Convert(Key key) const;
  // The override's entry when its key name is not empty, else this one's.
  CustomAudioSource GetCAS(Key key, const SE& overrideSE) const;
};

// Reads the six keys by name; false with the bad field named.
bool ReadSE(const nlohmann::json& json, SE& out, std::string& error);

class ODButtonSESO : public MirafuAsset {
 public:
  std::string memo;
  KW::SE SE;

  void Play(KW::SE::Key key, const KW::SE& overrideSE) const { SE.GetCAS(key, overrideSE).Play(false); }
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

// Fourteen clips of a button's life and pointer states.
struct ButtonAnimation {
  engine::AnimationClipPtr Life_Hide, Life_Enter, Life_Idle, Life_Exit, Life_ON_Enable, Life_OFF_Disable, Pointer_Reset,
      Pointer_Enter, Pointer_Down, Pointer_Click, Pointer_Cancel, Pointer_LongHold, Life_Toggled, Life_Untoggled;

  // The pair (key, value), or (key, key) when value is missing.
  static std::pair<engine::AnimationClipPtr, engine::AnimationClipPtr> Generate(const engine::AnimationClipPtr& key,
                                                                                const engine::AnimationClipPtr& value);
  // Each clip with the name of the state it stands for ("Life_Enter", ...), in field order.
  std::array<std::pair<const char*, engine::AnimationClipPtr>, 14> Named() const;
};

// Reads the clip fields by name (each the name of a clip asset); false with the bad field named.
bool ReadButtonAnimation(const nlohmann::json& json, ButtonAnimation& out, std::string& error);

struct Anim {
  bool hasEterAnim = true;
  float animEnterExitSec = 0.05f;
  bool isNoOverride = true;
  ButtonAnimation animatorInfo;
};

class ODButtonSO : public MirafuAsset {
 public:
  std::string memo;
  KW::Anim Anim;
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

// The same fourteen clips as a data asset of its own (kept for the authoring tools).
class ButtonDataSO : public MirafuAsset {
 public:
  engine::AnimationClipPtr Life_Enter, Life_Exit, Life_Hide, Life_Idle, Life_ON_Enable, Life_OFF_Disable, Pointer_Reset,
      Pointer_Enter, Pointer_Down, Pointer_Click, Pointer_Cancel, Pointer_LongHold, Life_Toggled, Life_Untoggled;
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

}  // namespace KW

template <>
struct KW::EnumValues<KW::SE::Key> {
  using K = KW::SE::Key;
  static constexpr std::array<K, 6> values{K::ButtonPushSE,   K::ButtonEnterSE, K::ButtonExitSE,
                                           K::PointerEnterSE, K::PointerDownSE, K::PointerExitSE};
};
