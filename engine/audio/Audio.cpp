#include "engine/audio/Audio.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

struct AudioSystem {
  AudioEngine engine{Audio::kSampleRate};
  NullAudioOutput null{engine, /*mixing=*/false};  // nothing hears a headless run
  DeviceAudioOutput device{engine};
};

// Never destroyed: components that outlive the end of main may still release their sources.
AudioSystem& System() {
  static AudioSystem* system = new AudioSystem();
  return *system;
}

// A pause belongs to the run that asked for it (an ad on screen).
[[maybe_unused]] const bool kPauseResets = Engine::AddRunStateReset([] { Audio::engine().SetPaused(false); });

}  // namespace

void Audio::Init(bool headless) {
  AudioSystem& s = System();
  ClipLibrary::Load();
  if (!headless && s.device.Open()) ClipLibrary::MakeInBackground();
}

void Audio::Update(float unscaledDeltaTime) {
  AudioSystem& s = System();
  if (s.device.isOpen()) s.device.Pump();
  else s.null.Advance(unscaledDeltaTime);
  s.engine.Update();
}

void Audio::Shutdown() { System().device.Close(); }

AudioEngine& Audio::engine() { return System().engine; }
bool Audio::deviceOpen() { return System().device.isOpen(); }
NullAudioOutput& Audio::nullOutput() { return System().null; }

float AudioListener::volume() { return Audio::engine().listenerVolume(); }
void AudioListener::SetVolume(float volume) { Audio::engine().SetListenerVolume(volume); }
bool AudioListener::pause() { return Audio::engine().paused(); }
void AudioListener::SetPause(bool paused) { Audio::engine().SetPaused(paused); }

}  // namespace engine
