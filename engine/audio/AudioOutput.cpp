/*
 * Drives an audio engine's mixer from one of two places. The null output renders on its caller's
 * thread, or merely moves the engine's time on when it isn't mixing, and counts the frames either
 * way. The device output hands rendering to a callback that SDL runs, and marks the engine as
 * mixed elsewhere from Open until Close.
 */
#include "engine/audio/AudioOutput.h"

#include <cmath>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace engine {

const std::vector<float>& NullAudioOutput::Pull(int frames) {
  if (!mixing()) {
    block_.clear();
    if (frames > 0) {
      engine_->KeepTime(frames);
      framesMixed_ += static_cast<std::uint64_t>(frames);
    }
    return block_;
  }
  block_.resize(static_cast<std::size_t>(std::max(frames, 0)) * AudioEngine::kChannels);
  if (frames > 0) {
    engine_->Render(block_.data(), frames);
    framesMixed_ += static_cast<std::uint64_t>(frames);
    if (capture_) captured_.insert(captured_.end(), block_.begin(), block_.end());
  }
  return block_;
}

const std::vector<float>& NullAudioOutput::Advance(double seconds) {
  // Written as a negation so that NaN also lands here; the block is emptied and the carry kept.
  if (!(seconds > 0)) return Pull(0);
  carry_ += seconds * engine_->sampleRate();
  // At 44100 Hz, calls of 0.0001 s add 4.41 frames each and pull 4, 4, then 5. The small addition
  // lets 734.9999999999 count as 735, which can leave the carry just below zero, hence the clamp.
  const double whole = std::floor(carry_ + 1e-9);
  carry_ = std::max(0.0, carry_ - whole);
  return Pull(static_cast<int>(whole));
}

#ifndef __EMSCRIPTEN__  // the page's device: engine/audio/WebAudioOutput.cpp
bool DeviceAudioOutput::Open() {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(fmt::format("Audio: SDL audio could not start ({}); sound is mixed silently", SDL_GetError()));
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = engine_->sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = AudioEngine::kChannels;
  want.samples = 1024;
  want.callback = &DeviceAudioOutput::Callback;
  want.userdata = engine_;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the device really takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(fmt::format("Audio: no audio device could be opened ({}); sound is mixed silently", SDL_GetError()));
    // Undoes the init here, because Close returns early while device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Log::Info(fmt::format("Audio: device \"{}\" open at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), have.freq,
                        have.channels));
  // The device opens paused, so the engine knows before the first callback can run.
  engine_->SetMixedElsewhere(true);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void DeviceAudioOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  device_ = 0;
  engine_->SetMixedElsewhere(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudioOutput::Pump() {}  // SDL's thread pulls what it plays (Callback)

void DeviceAudioOutput::Callback(void* user, std::uint8_t* stream, int bytes) {
  auto* engine = static_cast<AudioEngine*>(user);
  // With stereo floats a frame is 8 bytes, so 8192 bytes make 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioEngine::kChannels);
  engine->Render(reinterpret_cast<float*>(stream), frames);
}
#endif

}  // namespace engine
