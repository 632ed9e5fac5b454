/*
 * Makes the samples of a sound available at the moment something needs them. A clip is given its
 * samples outright, or holds a function that makes them, or one that opens a stream. Made() turns
 * the last two into readable clips once, under a once_flag, and made_ tells other threads that the
 * result may be read. After that the mixer reads single frames, which for a streamed clip come
 * from two cached blocks, while data() renders such a clip whole.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      data_(std::move(samples)),
      made_(true) {}

// While the length is unknown frames_ stays 0, so a reader must ask lengthKnown() or call Made()
// before relying on it.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, Maker make, std::size_t frames)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames == kUnknownFrames ? 0 : frames),
      make_(std::move(make)),
      toldFrames_(frames) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, StreamOpener open, int channels)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      toldFrames_(frames),
      open_(std::move(open)) {}

const AudioClip& AudioClip::Made() const {
  // The acquire load pairs with the release store that ends both branches below: a thread that
  // sees true here also sees the samples, the length or the stream written before it.
  if (made()) return *this;
  if (open_) {
    std::call_once(once_, [this] {
      std::unique_ptr<ClipStream> stream = open_();
      stream->Prepare();
      stream_ = std::move(stream);
      made_.store(true, std::memory_order_release);
    });
    return *this;
  }
  std::call_once(once_, [this] {
    std::vector<float> samples = make_();
    make_ = nullptr;
    const std::size_t channels = static_cast<std::size_t>(channels_);
    std::size_t whole = samples.size() / channels;
    if (samples.size() % channels != 0)
      Log::Error(fmt::format("Audio clip \"{}\": {} samples do not fill whole {}-channel frames; the rest is cut",
                             name_, samples.size(), channels_));
    if (toldFrames_ != kUnknownFrames && whole != toldFrames_) {
      // Voices may already be timed by the told length: it holds.
      Log::Error(
          fmt::format("Audio clip \"{}\": made {} frames, not the {} it was said to have", name_, whole, toldFrames_));
      // The resize below cuts the surplus or pads with zeros. A stereo clip told 100 frames that
      // made 90 grows from 180 samples to 200, the last 20 silent.
      whole = toldFrames_;
    }
    samples.resize(whole * channels);
    data_ = std::move(samples);
    // A told length is never written again, since other threads may read frames_ without waiting
    // for the samples.
    if (toldFrames_ == kUnknownFrames) frames_ = whole;
    made_.store(true, std::memory_order_release);
  });
  return *this;
}

const float* AudioClip::data() const {
  Made();
  if (stream_)
    std::call_once(wholeOnce_, [this] {
      std::vector<float> whole(frames_ * static_cast<std::size_t>(channels_));
      stream_->Render(0, frames_, whole.data());
      data_ = std::move(whole);
    });
  return data_.data();
}

const float* AudioClip::StreamedFrame(std::size_t frame) const {
  // Rounds down to the start of the block: frame 40000 lies in the block that starts at 32768, at
  // offset 7232.
  const std::size_t first = frame / kStreamBlock * kStreamBlock;
  const std::size_t channels = static_cast<std::size_t>(channels_);
  for (int i = 0; i < 2; ++i)
    if (blocks_[i].first == first) {
      lastBlock_ = i;
      return blocks_[i].samples.data() + (frame - first) * channels;
    }
  // The block read before the last one makes way: a frame and the next one may lie in two.
  lastBlock_ = 1 - lastBlock_;
  Block& block = blocks_[lastBlock_];
  block.samples.resize(kStreamBlock * channels);
  // The last block may be short. The frame must lie below frames_, or the subtraction wraps
  // around.
  stream_->Render(first, std::min(kStreamBlock, frames_ - first), block.samples.data());
  block.first = first;
  return block.samples.data() + (frame - first) * channels;
}

namespace {

bool FormatIsValid(const std::string& name, int sampleRate, int channels) {
  if (channels != 1 && channels != 2) {
    Log::Error(fmt::format("Audio clip \"{}\": {} channels (only 1 or 2 are supported)", name, channels));
    return false;
  }
  if (sampleRate < 1) {
    Log::Error(fmt::format("Audio clip \"{}\": sample rate {} is not positive", name, sampleRate));
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels, Maker make,
                                                     std::size_t frames) {
  if (!FormatIsValid(name, sampleRate, channels)) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(make), frames);
}

std::shared_ptr<const AudioClip> AudioClip::Streamed(std::string name, int sampleRate, std::size_t frames,
                                                     StreamOpener open, int channels) {
  if (!FormatIsValid(name, sampleRate, channels)) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, frames, std::move(open), channels);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
  // The format is checked first because the remainder below and the constructor's frame count both
  // divide by channels.
  if (!FormatIsValid(name, sampleRate, channels)) return nullptr;
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error(fmt::format("Audio clip \"{}\": {} samples do not fill whole {}-channel frames", name, samples.size(),
                           channels));
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace engine
