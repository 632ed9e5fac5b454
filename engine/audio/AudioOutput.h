#pragma once
// Where mixed sound goes. The device output hands the mixer to SDL's audio thread; the null
// output is pulled on demand (by the frame loop in headless runs, or by a test) and, while it
// mixes, can keep what it mixed, so what would have been heard can be inspected. Not mixing,
// it only keeps time: voices move on and end as they would, and nothing is made or summed.
#include <cstdint>
#include <vector>

namespace engine {

class AudioEngine;

class NullAudioOutput {
 public:
  explicit NullAudioOutput(AudioEngine& engine, bool mixing = true) : engine_(&engine), mixing_(mixing) {}

  // Whether pulls mix (capturing mixes too). A pull that does not mix returns no frames.
  void SetMixing(bool on) { mixing_ = on; }
  bool mixing() const { return mixing_ || capture_; }

  // Mixes `frames` frames; returns them (interleaved stereo) until the next pull.
  const std::vector<float>& Pull(int frames);
  // Mixes as many frames as `seconds` of audio hold, carrying fractions over between calls.
  const std::vector<float>& Advance(double seconds);
  // The frames of the latest pull.
  const std::vector<float>& lastBlock() const { return block_; }

  // While capturing, every pulled frame is also appended to captured().
  void SetCapture(bool on) { capture_ = on; }
  const std::vector<float>& captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  std::uint64_t framesMixed() const { return framesMixed_; }  // every frame pulled, mixed or not

 private:
  AudioEngine* engine_;
  std::vector<float> block_;
  std::vector<float> captured_;
  double carry_ = 0;
  bool mixing_;
  bool capture_ = false;
  std::uint64_t framesMixed_ = 0;
};

// The audio device. On the desktop Open() initialises SDL's audio subsystem and starts its
// callback on SDL's audio thread; in the browser (WebAudioOutput.cpp) the page's AudioWorklet
// plays what Pump() mixes on the main thread, a few frames ahead.
class DeviceAudioOutput {
 public:
  explicit DeviceAudioOutput(AudioEngine& engine) : engine_(&engine) {}
  ~DeviceAudioOutput() { Close(); }
  DeviceAudioOutput(const DeviceAudioOutput&) = delete;
  DeviceAudioOutput& operator=(const DeviceAudioOutput&) = delete;

  // False (logged) when no device can be opened.
  bool Open();
  void Close();
  bool isOpen() const { return device_ != 0; }
  // Once a frame: mixes what the device will play next where the game mixes for it.
  void Pump();

 private:
  static void Callback(void* user, std::uint8_t* stream, int bytes);
  AudioEngine* engine_;
  std::uint32_t device_ = 0;
  std::vector<float> block_;  // what Pump mixed last
};

}  // namespace engine
