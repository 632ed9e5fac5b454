#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      data_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
  if (channels != 1 && channels != 2) {
    Log::Error(fmt::format("Audio clip \"{}\": {} channels (only 1 or 2 are supported)", name, channels));
    return nullptr;
  }
  if (sampleRate < 1) {
    Log::Error(fmt::format("Audio clip \"{}\": sample rate {} is not positive", name, sampleRate));
    return nullptr;
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error(fmt::format("Audio clip \"{}\": {} samples do not fill whole {}-channel frames", name,
                           samples.size(), channels));
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace engine
