#pragma once
// A sound held in memory: float samples, interleaved when stereo. Clips are immutable once
// made and shared between the main thread and the mixer, so they are handed around as
// shared pointers to const.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioEngine;

class AudioClip {
 public:
  // Samples are interleaved when channels == 2. Channels other than 1 or 2, a sample rate
  // below 1 or a sample count that is not a multiple of the channels are rejected (null).
  static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Sample frames (one value per channel each).
  std::size_t samples() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  const float* data() const { return data_.data(); }

  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  friend class AudioEngine;
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  std::vector<float> data_;
  // Commands and voices of the mixer that still point at this clip. The engine frees a clip it
  // retains only when this is zero and nobody else holds it.
  mutable std::atomic<int> inFlight_{0};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
