/*
 * Turns a sound key's text into requests on the AudioManager, looked up anew at each call and
 * silently skipped when none is registered, so a key may be loaded or copied before the manager
 * exists.
 */
#include "src/audio/CustomAudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "src/audio/AudioManager.h"

namespace KW {

void CustomAudioSource::Play(bool option_PlayOnlyIfStopped, float pan) const {
  if (keyName.empty()) return;
  if (isEditorPreview) {
    engine::GameObject* object = engine::FindGameObject("[AudioManager]");
    if (!object) return;
    if (AudioManager* manager = object->GetComponent<AudioManager>()) {
      manager->GenerateAudioSourceMap();
      manager->Play(keyName);
    }
    return;
  }
  AudioManager* manager = AudioManager::Ins();
  if (!manager) return;
  // The option wins over the pan: with it set, a pan of 0.3 is dropped.
  if (option_PlayOnlyIfStopped) {
    manager->PlayIfNotPlaying(keyName);
  } else if (pan != 0.0f) {
    manager->PlayPanned(keyName, pan);
  } else {
    manager->Play(keyName);
  }
}

void CustomAudioSource::PlayBgm(float fadeTime) const {
  if (isEditorPreview) return;
  if (AudioManager* manager = AudioManager::Ins()) manager->TryPlayBgmWithFade(keyName, false, fadeTime);
}

void CustomAudioSource::StopBgm(float fadeTime) const {
  if (isEditorPreview) return;
  if (AudioManager* manager = AudioManager::Ins()) manager->StopBgm(fadeTime);
}

// Null, or an object without "keyName", gives an empty name, which Play passes over; a "keyName"
// that is not text throws, as the remaining JSON types do below.
void from_json(const nlohmann::json& json, CustomAudioSource& key) {
  if (json.is_string()) {
    key.keyName = json.get<std::string>();
  } else if (json.is_object()) {
    key.keyName = json.value("keyName", std::string());
  } else if (json.is_null()) {
    key.keyName.clear();
  } else {
    throw nlohmann::json::type_error::create(302, "a sound key must be a text or {\"keyName\": text}", &json);
  }
}

// Written as an object even if it was read from plain text; from_json takes both.
void to_json(nlohmann::json& json, const CustomAudioSource& key) { json = nlohmann::json{{"keyName", key.keyName}}; }

}  // namespace KW
