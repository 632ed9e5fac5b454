// The page's audio device: the game mixes on the main thread, once a frame, what keeps the
// page's AudioWorklet (web/audio_output.js) a little ahead; the worklet plays it on the
// browser's audio thread. SDL's own browser audio uses ScriptProcessorNode, which browsers
// deprecate.
#ifdef __EMSCRIPTEN__
#include <fmt/format.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"

extern "C" {
// web/audio_output.js
int pb_audio_open(int sampleRate);
int pb_audio_wanted(int aheadFrames);
void pb_audio_play(const float* interleavedStereo, int frames);
void pb_audio_close();
}

namespace engine {

namespace {
// How far ahead of the worklet the mix runs: a frame or two at 30 or 60 frames a second, with
// room for one that comes late. A longer wait (a scene that takes long to build) is heard as a gap.
constexpr int kAheadFrames = 3072;
}  // namespace

bool DeviceAudioOutput::Open() {
  if (device_ != 0) return true;
  if (!pb_audio_open(engine_->sampleRate())) {
    Log::Warning(fmt::format("Audio: this browser gives no AudioWorklet output at {} Hz; sound is mixed silently",
                             engine_->sampleRate()));
    return false;
  }
  device_ = 1;
  Log::Info(fmt::format("Audio: device \"AudioWorklet\" open at {} Hz, {} channels", engine_->sampleRate(),
                        AudioEngine::kChannels));
  engine_->SetMixedElsewhere(true);  // clips are made when played, as with a device thread
  return true;
}

void DeviceAudioOutput::Close() {
  if (device_ == 0) return;
  pb_audio_close();
  device_ = 0;
  engine_->SetMixedElsewhere(false);
}

void DeviceAudioOutput::Pump() {
  if (device_ == 0) return;
  const int frames = pb_audio_wanted(kAheadFrames);  // none while the page's sound is suspended
  if (frames <= 0) return;
  block_.resize(static_cast<std::size_t>(frames) * AudioEngine::kChannels);
  engine_->Render(block_.data(), frames);
  pb_audio_play(block_.data(), frames);
}

}  // namespace engine
#endif
