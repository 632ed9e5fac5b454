#pragma once
// A sound held in memory: float samples, interleaved when stereo. Clips are immutable once
// made and shared between the main thread and the mixer, so they are handed around as
// shared pointers to const.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioEngine;

// Samples made a block at a time when they are asked for, so that a long clip is never held
// whole: the same samples, bit for bit, whichever block they are made in.
class ClipStream {
 public:
  virtual ~ClipStream() = default;
  // What must be known of the whole clip before any block (once, on whichever thread).
  virtual void Prepare() = 0;
  // Writes frames [first, first + count) into out (interleaved when the clip is stereo).
  virtual void Render(std::size_t first, std::size_t count, float* out) const = 0;
};

class AudioClip {
 public:
  // Samples are interleaved when channels == 2. Channels other than 1 or 2, a sample rate
  // below 1 or a sample count that is not a multiple of the channels are rejected (null).
  static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples);
  // A clip whose samples `make` gives the first time anything asks for them (its data, its
  // length unless `frames` tells it, or a mixer that really mixes it), on whichever thread
  // asks first; made once. Samples that do not fill whole frames are cut to whole frames, and
  // a told length holds over what was made (cut or padded with silence; both logged).
  using Maker = std::function<std::vector<float>()>;
  static constexpr std::size_t kUnknownFrames = static_cast<std::size_t>(-1);
  static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, int channels, Maker make,
                                                   std::size_t frames = kUnknownFrames);
  // A clip of `frames` frames that the mixer reads a block at a time from the stream `open`
  // gives, opened and prepared the first time it is made (as a deferred clip is).
  using StreamOpener = std::function<std::unique_ptr<ClipStream>()>;
  static std::shared_ptr<const AudioClip> Streamed(std::string name, int sampleRate, std::size_t frames,
                                                   StreamOpener open, int channels = 1);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Sample frames (one value per channel each).
  std::size_t samples() const { return lengthKnown() ? frames_ : Made().frames_; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate_); }
  // Every sample (a streamed clip makes them all, once, for whoever asks: tests and tools).
  const float* data() const;
  // Whether the samples are there yet (always, unless deferred and not asked for).
  bool made() const { return made_.load(std::memory_order_acquire); }
  // Whether samples() can answer without making them.
  bool lengthKnown() const { return toldFrames_ != kUnknownFrames || made(); }
  // Makes the samples now if they are not there yet (a streamed clip: readies its stream);
  // waits while another thread makes them.
  const AudioClip& Made() const;
  // The frame's samples, for the mixer (on its thread), once made: a streamed clip's from
  // its last blocks, made when the frame is in neither. Valid until the next call but one.
  const float* Frame(std::size_t frame) const {
    return stream_ ? StreamedFrame(frame) : data_.data() + frame * static_cast<std::size_t>(channels_);
  }

  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  AudioClip(std::string name, int sampleRate, int channels, Maker make, std::size_t frames);
  AudioClip(std::string name, int sampleRate, std::size_t frames, StreamOpener open, int channels);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  friend class AudioEngine;
  std::string name_;
  int sampleRate_;
  int channels_;
  mutable std::size_t frames_ = 0;
  mutable std::vector<float> data_;
  mutable Maker make_;
  const std::size_t toldFrames_ = kUnknownFrames;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{false};
  // A streamed clip: its stream, the blocks the mixer read last (the mixing thread only) and
  // its samples made whole for data().
  static constexpr std::size_t kStreamBlock = 1 << 15;
  const float* StreamedFrame(std::size_t frame) const;
  StreamOpener open_;
  mutable std::unique_ptr<ClipStream> stream_;
  struct Block {
    std::size_t first = static_cast<std::size_t>(-1);
    std::vector<float> samples;
  };
  mutable Block blocks_[2];
  mutable int lastBlock_ = 0;
  mutable std::once_flag wholeOnce_;
  // Commands and voices of the mixer that still point at this clip. The engine frees a clip it
  // retains only when this is zero and nobody else holds it.
  mutable std::atomic<int> inFlight_{0};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
