#pragma once
// A sound key: the clip name of a source under the audio manager, held by marker components,
// animation behaviours and buttons. In data files it is either the key text itself or an
// object {"keyName": "..."}.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace KW {

struct CustomAudioSource {
  std::string keyName;

  // Through the registered manager: PlayIfNotPlaying when the option is set, else Play (from
  // `pan` of the stereo picture, -1 left .. 1 right).
  void Play(bool option_PlayOnlyIfStopped = false, float pan = 0.0f) const;
  void PlayBgm(float fadeTime = 0.5f) const;
  void StopBgm(float fadeTime = 0.5f) const;

  // Off in the game. A preview tool that runs scenes without play mode sets it: Play then
  // finds the object "[AudioManager]", rebuilds its map and plays the key whatever the option;
  // the music requests do nothing.
  static inline bool isEditorPreview = false;
};

void from_json(const nlohmann::json& json, CustomAudioSource& key);
void to_json(nlohmann::json& json, const CustomAudioSource& key);

}  // namespace KW
