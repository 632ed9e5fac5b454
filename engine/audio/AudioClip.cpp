#include "engine/audio/AudioClip.h"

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

AudioClip::AudioClip(std::string name, int sampleRate, int channels, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), make_(std::move(make)) {}

const AudioClip& AudioClip::Made() const {
  if (made()) return *this;
  std::call_once(once_, [this] {
    std::vector<float> samples = make_();
    make_ = nullptr;
    const std::size_t whole = samples.size() / static_cast<std::size_t>(channels_);
    if (samples.size() % static_cast<std::size_t>(channels_) != 0) {
      Log::Error(fmt::format("Audio clip \"{}\": {} samples do not fill whole {}-channel frames; the rest is cut", name_,
                             samples.size(), channels_));
      samples.resize(whole * static_cast<std::size_t>(channels_));
    }
    data_ = std::move(samples);
    frames_ = whole;
    made_.store(true, std::memory_order_release);
  });
  return *this;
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

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels, Maker make) {
  if (!FormatIsValid(name, sampleRate, channels)) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(make));
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
  if (!FormatIsValid(name, sampleRate, channels)) return nullptr;
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error(fmt::format("Audio clip \"{}\": {} samples do not fill whole {}-channel frames", name,
                           samples.size(), channels));
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace engine
