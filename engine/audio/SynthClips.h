#pragma once
// The synthesis recipes behind the clip library (one function per clip).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 44100;  // the output rate: no resampling, no images above 11 kHz

// Each effect's length in seconds, known without making it: a headless run times a voice by
// it and never makes a sound nobody hears.
namespace effect_seconds {
inline constexpr double kKittyGoal = 0.35 + 0.02;  // the mew and its breath's tail
inline constexpr double kFailure = 0.95;
inline constexpr double kButtonPush = 0.09;
inline constexpr double kButtonEnter = 0.16;
inline constexpr double kButtonExit = 0.16;
inline constexpr double kPointerEnter = 0.045;
inline constexpr double kPointerDown = 0.06;
inline constexpr double kPointerExit = 0.045;
inline constexpr double kExplosion = 1.0;
inline constexpr double kStarGet = 0.6;
inline constexpr double kBlinkTick = 0.03;
inline constexpr double kStretch = 0.16;
inline constexpr double kFlipBoing = 0.45;
inline constexpr double kClearSting = 1.3;
inline constexpr double kGaugeTick = 0.05;
inline constexpr double kSkinChime = 1.0;
inline constexpr double kPopupPop = 0.09;
}  // namespace effect_seconds
// The frames of an effect that lasts `seconds`.
constexpr std::size_t EffectFrames(double seconds) {
  return static_cast<std::size_t>(seconds * static_cast<double>(kEffectRate));
}

// Mono samples at kEffectRate, each EffectFrames(effect_seconds::k...) long.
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
// A track's gain to its level, measured over the whole loop, and as the stream has it recorded.
double MeasuredMusicGain(int track);
double RecordedMusicGain(int track);
// A loop's length in seconds and frames, known without making it.
double MusicSeconds(int track);
std::size_t MusicFrames(int track);

}  // namespace engine::synth
