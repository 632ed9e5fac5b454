#pragma once
// The process-wide audio: one mixer engine, and either the SDL device or the null output.
//
//   Audio::Init(headless)   at start-up: names the clip library's clips; opens the device unless
//                           headless (a device that will not open falls back to the null
//                           output) and then synthesises the effects on a worker thread
//                           (and the music the levels prepare)
//   Audio::Update(dt)       once per frame with the unscaled frame time: mixer upkeep, and
//                           without a device the null output pulls rate x dt frames, so sound
//                           advances with the (virtual) clock; it keeps time without mixing
//                           unless told to mix (nullOutput().SetMixing), as tests that listen do
//   Audio::Shutdown()       closes the device; the engine stays usable (null output)
//
// Before Init, or without it, everything works on the null output.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class Audio {
 public:
  static constexpr int kSampleRate = 44100;

  static void Init(bool headless);
  static void Update(float unscaledDeltaTime);
  static void Shutdown();

  static AudioEngine& engine();
  static bool deviceOpen();
  // The output pulled by Update when no device is open.
  static NullAudioOutput& nullOutput();
};

// The listener's master volume (0..1): scales everything the game plays; a change glides
// over 30 ms. Pausing holds every sound where it is (after a 30 ms fade); resuming goes on
// from there with a short fade in.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
