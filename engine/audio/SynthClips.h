#pragma once
// The synthesis recipes behind the clip library (one function per clip).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 44100;  // the output rate: no resampling, no images above 11 kHz

// Mono samples at kEffectRate.
std::vector<float> KittyGoal();
std::vector<float> Failure();
std::vector<float> ButtonPush();
std::vector<float> ButtonEnter();
std::vector<float> ButtonExit();
std::vector<float> PointerEnter();
std::vector<float> PointerDown();
std::vector<float> PointerExit();
std::vector<float> Explosion();
std::vector<float> StarGet();
std::vector<float> BlinkTick();
std::vector<float> Stretch();
std::vector<float> FlipBoing();
std::vector<float> ClearSting();
std::vector<float> GaugeTick();
std::vector<float> SkinChime();
std::vector<float> PopupPop();

// Seamless music loops, interleaved stereo samples at kMusicRate (each part has its place,
// the lead a little left, the accompaniment and the hats to the right, bass and kick in the
// middle); `track` is 0 to 4 (meadow, beach, snow, town, night).
constexpr int kMusicChannels = 2;
std::vector<float> Music(int track);
// The same samples made a block at a time, so that a playing track is never held whole.
std::unique_ptr<ClipStream> MusicStream(int track);
// A loop's length in seconds and frames, known without making it.
double MusicSeconds(int track);
std::size_t MusicFrames(int track);

}  // namespace engine::synth
