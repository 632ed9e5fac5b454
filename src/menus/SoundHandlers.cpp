#include "src/menus/SoundHandlers.h"

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "src/play/level/Config.h"
#include "src/records/IronSourceAds.h"

namespace ZEB {

void BGMHandler::PlayBGM() {
  if (!audioSource) return;
  const auto& tracks = Config().backGrounMusic;
  if (tracks.empty()) return;
  const std::string& name = tracks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tracks.size())))];
  engine::AudioClipPtr clip = engine::ClipLibrary::Get(name);
  if (!clip) {
    engine::Log::Error("BGMHandler: no music clip '" + name + "' (so--Data.backGrounMusic)");
    return;
  }
  audioSource->SetClip(clip);
  audioSource->Play();
}

void BGMHandler::StopBGM() {
  if (audioSource) audioSource->Stop();
}

void BGMHandler::Start() {
  if (audioSource) audioSource->SetVolume(audioSource->volume() * Config().volumeScale);
  if (engine::Camera* camera = engine::Camera::main()) transform().SetParent(&camera->transform(), true);
}

void BGMHandler::Update() {
  if (!audioSource) return;
  const IronSourceAds* ads = IronSourceAds::Ins();
  const bool adOnScreen = ads && ads->isShowInterstitial;
  if (audioSource->isPlaying()) {
    if (adOnScreen) audioSource->Stop();
  } else if (!adOnScreen) {
    PlayBGM();
  }
}

void SEHandler::PlayCatGoalVoice() { PlayOnce(Config().goalVoice); }
void SEHandler::PlayFailureSound() { PlayOnce(Config().failureSound); }

void SEHandler::PlayOnce(const std::string& clipName) {
  if (!audioSource) return;
  if (engine::AudioClipPtr clip = engine::ClipLibrary::Get(clipName)) {
    audioSource->PlayOneShot(clip);
  } else {
    engine::Log::Error("SEHandler: no sound clip '" + clipName + "'");
  }
}

void BGMToggle::SetIsOn(bool on) {
  _isOn = on;
  if (Data* data = Data::Ins()) data->BGM = on;
}

void BGMToggle::Toggle() {
  SetIsOn(!_isOn);
  Apply();
}

void BGMToggle::Start() {
  _isOn = Config().BGM;
  Apply();
}

void BGMToggle::Apply() {
  if (button_ON) button_ON->SetActive(_isOn);
  if (button_OFF) button_OFF->SetActive(!_isOn);
  engine::AudioListener::SetVolume(_isOn ? 1.f : 0.f);
}

}  // namespace ZEB
