/*
 * Keeps the music going, plays one-shot sound effects and applies the sound switch.
 * BGMHandler::Update checks the music source on each call: while it plays, an empty queue is
 * filled, and once it has stopped with no ad on screen, PlayBGM starts it again. Both ways take a
 * name from NextTrack and turn it into a clip with ClipOf. The switch works on the listener's
 * volume and leaves the music source running, so the music moves on silently while the sound is
 * off.
 */
#include "src/menus/SoundHandlers.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "src/play/level/Config.h"
#include "src/records/IronSourceAds.h"

namespace ZEB {

// A level's own track also follows itself, so it loops; the random choice does not exclude the
// track now playing.
std::string BGMHandler::NextTrack() const {
  if (!levelTrack.empty()) return levelTrack;
  const auto& tracks = Config().backGrounMusic;
  if (tracks.empty()) return {};
  return tracks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tracks.size())))];
}

// An empty name means no music and is not logged; a name the library does not hold is logged.
// Callers get null for both.
engine::AudioClipPtr BGMHandler::ClipOf(const std::string& name) {
  if (name.empty()) return nullptr;
  if (!engine::ClipLibrary::Has(name)) {
    engine::Log::Error("BGMHandler: no music clip '" + name + "' (so--Data.backGrounMusic / worldMusic)");
    return nullptr;
  }
  return engine::ClipLibrary::Get(name);
}

void BGMHandler::PlayBGM() {
  if (!audioSource) return;
  engine::AudioClipPtr clip = ClipOf(NextTrack());
  if (!clip) return;
  audioSource->SetClip(clip);
  audioSource->Play();
  QueueFollower();
}

void BGMHandler::ContinueBGM() {
  if (!audioSource) return;
  if (!audioSource->isPlaying() || !audioSource->clip()) return PlayBGM();
  const std::string& playing = audioSource->clip()->name();
  const auto& pool = Config().backGrounMusic;
  const bool suits =
      levelTrack.empty() ? std::find(pool.begin(), pool.end(), playing) != pool.end() : playing == levelTrack;
  if (!suits) return PlayBGM();
  QueueFollower();  // what the last scene queued may not suit this level
}

// Does not check audioSource itself: a caller must have done so, as PlayBGM, ContinueBGM and
// Update do. With no clip to play, the queue is left as it is.
void BGMHandler::QueueFollower() {
  if (engine::AudioClipPtr next = ClipOf(NextTrack())) audioSource->QueueNext(next);
}

void BGMHandler::StopBGM() {
  if (audioSource) audioSource->Stop();
}

void BGMHandler::Start() {
  if (audioSource) audioSource->SetVolume(sourceVolume * Config().volumeScale);
  if (engine::Camera* camera = engine::Camera::main()) transform().SetParent(&camera->transform(), true);
}

void BGMHandler::Update() {
  if (!audioSource) return;
  const IronSourceAds* ads = IronSourceAds::Ins();
  const bool adOnScreen = ads && ads->isShowInterstitial;
  // Under an ad the music is paused (IronSourceAds), not stopped: it plays on from there.
  if (audioSource->isPlaying()) {
    if (!audioSource->hasQueuedClip()) QueueFollower();  // the queued track has taken over: line up the one after it
  } else if (!adOnScreen) {
    PlayBGM();
  }
}

void SEHandler::PlayCatGoalVoice(float pan) { PlayOnce(Config().goalVoice, pan); }
void SEHandler::PlayFailureSound() { PlayOnce(Config().failureSound); }

void SEHandler::PlayOnce(const std::string& clipName, float pan) {
  if (!audioSource) return;
  if (engine::AudioClipPtr clip = engine::ClipLibrary::Get(clipName)) {
    // The one-shot keeps the pan it starts with.
    audioSource->SetPanStereo(pan);
    audioSource->PlayOneShot(clip);
    audioSource->SetPanStereo(0.0f);
  } else {
    engine::Log::Error("SEHandler: no sound clip '" + clipName + "'");
  }
}

// Only records the choice, in the preference store and in Data when it exists; the sound and the
// two buttons change in Apply, which Toggle calls next.
void BGMToggle::SetIsOn(bool on) {
  _isOn = on;
  if (Data* data = Data::Ins()) data->BGM = on;
  engine::PreferenceStore::SetInt(SOUND_ON_KEY, on ? 1 : 0);
}

void BGMToggle::Toggle() {
  SetIsOn(!_isOn);
  Apply();
}

void BGMToggle::Start() {
  // The configured default counts only while no choice is stored under the key.
  _isOn = engine::PreferenceStore::GetInt(SOUND_ON_KEY, Config().BGM ? 1 : 0) != 0;
  if (Data* data = Data::Ins()) data->BGM = _isOn;
  Apply();
}

void BGMToggle::Apply() {
  if (button_ON) button_ON->SetActive(_isOn);
  if (button_OFF) button_OFF->SetActive(!_isOn);
  engine::AudioListener::SetVolume(_isOn ? 1.f : 0.f);
}

}  // namespace ZEB
