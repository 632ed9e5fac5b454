// Sound-effect recipes: short, soft, and normalised to about the same loudness.
#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthClips.h"

namespace engine::synth {

namespace {

constexpr double kRate = kEffectRate;
constexpr double kPeak = 0.8;
// RMS of every effect's loudest 50 ms; the pointer's hover blips sit a little lower, the
// press and the click of a button lower still (a tap is felt more than heard), the stretch
// lowest of all, and the clear's sting a little above the rest.
constexpr double kLoudness = 0.22;
constexpr double kSoft = 0.85;
constexpr double kTap = 0.5;
constexpr double kSting = 1.15;
// Above this the effects only hiss: two second-order low-passes take the top off every one.
constexpr double kTopHz = 9000;

void Finish(std::vector<float>& samples, double scale = 1.0) {
  BiquadLowpass first(kTopHz, kRate), second(kTopHz, kRate);
  for (float& s : samples) s = static_cast<float>(second.Process(first.Process(s)));
  NormalizeLoudness(samples, static_cast<int>(kRate), kPeak, kLoudness * scale);
}

std::vector<float> Silence(double seconds) { return std::vector<float>(EffectFrames(seconds)); }

// A sine (plus a touch of second harmonic) whose frequency glides from f0 to f1 with an
// exponential decay; `into` receives it at `start` seconds.
void AddBlip(std::vector<float>& into, double start, double seconds, double f0, double f1, double decay, double level,
             double harmonic = 0.2) {
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>(seconds * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < into.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / seconds;
    const double f = f0 * std::pow(f1 / f0, u);
    phase += f / kRate;
    if (phase >= 1) phase -= 1;
    const double attack = std::min(1.0, t / 0.002);
    const double env = attack * std::exp(-t / decay) * (1.0 - u);
    const double v = std::sin(kTwoPi * phase) + harmonic * std::sin(2 * kTwoPi * phase);
    into[first + i] += static_cast<float>(level * env * v);
  }
}

}  // namespace

std::vector<float> KittyGoal() {
  // "Mew": a bright tone sweeping up then down (600 -> 900 -> 500 Hz over 0.35 s), breathy.
  const double seconds = 0.35;
  std::vector<float> out = Silence(effect_seconds::kKittyGoal);
  Noise noise(0x6d6577u);
  OnePoleHighpass breathHigh(1200, kRate);
  // Three poles at 6 kHz: the breath stays a soft hiss instead of running flat to the top.
  OnePoleLowpass breathLow1(6000, kRate), breathLow2(6000, kRate), breathLow3(6000, kRate);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = std::min(1.0, t / seconds);
    // Up over the first third, then down, with a smooth turn.
    const double f = u < 0.33 ? 600.0 * std::pow(1.5, std::sin(kPi * 0.5 * u / 0.33))
                              : 900.0 * std::pow(500.0 / 900.0, std::pow((u - 0.33) / 0.67, 1.3));
    const double vibrato = 1.0 + 0.012 * std::sin(kTwoPi * 7.0 * t);
    phase += f * vibrato / kRate;
    phase -= std::floor(phase);
    double tone = 0;
    const double amps[] = {1.0, 0.55, 0.3, 0.16, 0.08};
    for (int h = 0; h < 5; ++h) tone += amps[h] * std::sin(kTwoPi * phase * (h + 1));
    const double env = std::min(1.0, t / 0.03) * (t < seconds ? std::pow(1.0 - u, 0.6) : 0.0);
    const double breath = breathLow3.Process(breathLow2.Process(breathLow1.Process(breathHigh.Process(noise.Next())))) *
                          (0.5 + 0.5 * (1.0 - u));
    out[i] = static_cast<float>(env * (tone * 0.8 + breath * 0.9));
  }
  Finish(out);
  return out;
}

std::vector<float> Failure() {
  // A soft descending three-note figure (G4, E4, C4), the last one held and drooping.
  const double notes[] = {67, 64, 60};
  const double starts[] = {0.0, 0.18, 0.36};
  const double holds[] = {0.14, 0.14, 0.40};
  std::vector<float> out = Silence(effect_seconds::kFailure);
  for (int n = 0; n < 3; ++n) {
    const Adsr env{0.01, 0.08, 0.6, 0.12};
    const std::size_t first = static_cast<std::size_t>(starts[n] * kRate);
    OnePoleLowpass soften(2500, kRate);
    double phase = 0;
    const double f0 = MidiToHz(notes[n]);
    const std::size_t count = static_cast<std::size_t>(env.Length(holds[n]) * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The last note sinks a semitone over half a second.
      const double droop = n == 2 ? std::pow(2.0, -t / 0.5 / 12.0) : 1.0;
      const double f = f0 * droop;
      phase += f / kRate;
      phase -= std::floor(phase);
      const double v = Triangle(phase) * 0.8 + 0.2 * Square(phase, f / kRate);
      out[first + i] += static_cast<float>(soften.Process(v) * env.At(t, holds[n]));
    }
  }
  Finish(out);
  return out;
}

std::vector<float> ButtonPush() {
  std::vector<float> out = Silence(effect_seconds::kButtonPush);
  AddBlip(out, 0, 0.09, 660, 990, 0.03, 1.0);
  Finish(out, kTap);
  return out;
}

std::vector<float> ButtonEnter() {
  std::vector<float> out = Silence(effect_seconds::kButtonEnter);
  AddBlip(out, 0.0, 0.07, 784, 800, 0.04, 0.8);
  AddBlip(out, 0.06, 0.10, 1175, 1190, 0.05, 1.0);
  Finish(out);
  return out;
}

std::vector<float> ButtonExit() {
  std::vector<float> out = Silence(effect_seconds::kButtonExit);
  AddBlip(out, 0.0, 0.07, 1175, 1160, 0.04, 0.8);
  AddBlip(out, 0.06, 0.10, 784, 770, 0.05, 1.0);
  Finish(out);
  return out;
}

std::vector<float> PointerEnter() {
  std::vector<float> out = Silence(effect_seconds::kPointerEnter);
  AddBlip(out, 0, 0.045, 1500, 1600, 0.015, 1.0, 0.1);
  Finish(out, kSoft);
  return out;
}

std::vector<float> PointerDown() {
  std::vector<float> out = Silence(effect_seconds::kPointerDown);
  AddBlip(out, 0, 0.06, 520, 420, 0.018, 1.0, 0.35);
  Noise noise(0x444f574eu);
  for (std::size_t i = 0; i < 90 && i < out.size(); ++i) {
    out[i] += static_cast<float>(0.25 * noise.Next() * (1.0 - static_cast<double>(i) / 90.0));
  }
  Finish(out, kTap);
  return out;
}

std::vector<float> PointerExit() {
  std::vector<float> out = Silence(effect_seconds::kPointerExit);
  AddBlip(out, 0, 0.045, 1250, 900, 0.015, 1.0, 0.1);
  Finish(out, kSoft);
  return out;
}

std::vector<float> Explosion() {
  // A boom: a low thump that punches and drops, a rumble of deep noise under it that rolls
  // on, and a short crackle of brighter noise on top whose low-pass closes as it dies away.
  const double seconds = effect_seconds::kExplosion;
  std::vector<float> out = Silence(seconds);
  Noise noise(0xb00au);
  BiquadLowpass rumbleA(160, kRate), rumbleB(160, kRate);
  OnePoleHighpass crackleHigh(300, kRate);
  OnePoleLowpass crackleA(2500, kRate), crackleB(2500, kRate);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / seconds;
    const double f = 48.0 + 80.0 * std::exp(-t / 0.025);
    phase += f / kRate;
    phase -= std::floor(phase);
    const double thump = std::sin(kTwoPi * phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.16);
    const double n = noise.Next();
    const double rumble =
        rumbleB.Process(rumbleA.Process(n)) * std::min(1.0, t / 0.006) * std::exp(-t / 0.3) * (1.0 - u);
    const double cutoff = 2500.0 * std::pow(300.0 / 2500.0, std::min(1.0, t / 0.4));
    crackleA.SetCutoff(cutoff, kRate);
    crackleB.SetCutoff(cutoff, kRate);
    const double crackle =
        crackleB.Process(crackleA.Process(crackleHigh.Process(n))) * std::min(1.0, t / 0.003) * std::exp(-t / 0.1);
    out[i] = static_cast<float>(thump * 1.0 + rumble * 9.0 + crackle * 1.6);
  }
  Finish(out);
  return out;
}

std::vector<float> StarGet() {
  // A rising sparkle: a quick pentatonic run of bell tones with a shimmer on top.
  const double notes[] = {84, 86, 88, 91, 93, 96};
  std::vector<float> out = Silence(effect_seconds::kStarGet);
  for (int n = 0; n < 6; ++n) {
    const double start = 0.045 * n;
    const double f = MidiToHz(notes[n]);
    AddBlip(out, start, 0.6 - start, f, f, 0.09, 0.5 + 0.1 * n, 0.3);
  }
  Noise noise(0x57a2u);
  OnePoleHighpass air(6000, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double shimmer =
        air.Process(noise.Next()) * 0.12 * std::exp(-t / 0.2) * (0.6 + 0.4 * std::sin(kTwoPi * 23 * t));
    out[i] += static_cast<float>(shimmer);
  }
  Finish(out);
  return out;
}

std::vector<float> BlinkTick() {
  std::vector<float> out = Silence(effect_seconds::kBlinkTick);
  AddBlip(out, 0, 0.03, 2100, 1900, 0.007, 1.0, 0.0);
  Finish(out, 0.6);
  return out;
}

namespace {

// A bell-like note: a sine with a few soft partials, the higher ones dying sooner.
void AddBell(std::vector<float>& into, double start, double midi, double decay, double level) {
  const double f = MidiToHz(midi);
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.06}};
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = first; i < into.size(); ++i) {
    const double t = static_cast<double>(i - first) / kRate;
    double v = 0;
    for (const auto& [ratio, amp] : partials)
      v += amp * std::sin(kTwoPi * f * ratio * t) * std::exp(-t * ratio / decay);
    into[i] += static_cast<float>(level * std::min(1.0, t / 0.003) * v);
  }
}

}  // namespace

std::vector<float> Stretch() {
  // A soft rubbery hum, one short grain: played again and again while the cat is dragged,
  // higher the longer it is. Its ends are smooth, so that grains overlap without a tick.
  const double seconds = effect_seconds::kStretch;
  std::vector<float> out = Silence(seconds);
  Noise noise(0x57e7u);
  OnePoleLowpass fabricA(1800, kRate), fabricB(1800, kRate);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / seconds;
    const double f = 220.0 * (1.0 + 0.06 * u);
    phase += f / kRate;
    phase -= std::floor(phase);
    const double env = std::sin(kPi * u);
    const double tone = 0.7 * std::sin(kTwoPi * phase) + 0.3 * Triangle(phase);
    const double fabric = fabricB.Process(fabricA.Process(noise.Next()));
    out[i] = static_cast<float>(env * env * (tone + fabric * 0.8));
  }
  Finish(out, 0.45);
  return out;
}

std::vector<float> FlipBoing() {
  // A spring: a round tone that jumps up and wobbles as it settles.
  const double seconds = effect_seconds::kFlipBoing;
  std::vector<float> out = Silence(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double glide = 260.0 + 120.0 * (1.0 - std::exp(-t / 0.04));
    const double f = glide * (1.0 + 0.3 * std::exp(-t / 0.12) * std::sin(kTwoPi * 13.0 * t));
    phase += f / kRate;
    phase -= std::floor(phase);
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.15) * (1.0 - t / seconds);
    out[i] = static_cast<float>(env * (std::sin(kTwoPi * phase) + 0.25 * std::sin(2 * kTwoPi * phase)));
  }
  Finish(out);
  return out;
}

std::vector<float> ClearSting() {
  // The level is cleared: a quick major arpeggio of bells up to a ringing chord.
  std::vector<float> out = Silence(effect_seconds::kClearSting);
  const double run[] = {72, 76, 79, 84};
  for (int n = 0; n < 4; ++n) AddBell(out, 0.075 * n, run[n], 0.3, 0.7);
  for (double note : {72.0, 76.0, 79.0, 84.0}) AddBell(out, 0.33, note, 0.55, 0.45);
  Finish(out, kSting);
  return out;
}

std::vector<float> GaugeTick() {
  // One step of the prize gauge; played higher and higher as it fills.
  std::vector<float> out = Silence(effect_seconds::kGaugeTick);
  AddBlip(out, 0, 0.05, 1320, 1400, 0.012, 1.0, 0.15);
  Finish(out, 0.6);
  return out;
}

std::vector<float> SkinChime() {
  // A new skin: three bells rising through a fifth to the octave.
  std::vector<float> out = Silence(effect_seconds::kSkinChime);
  const double notes[] = {79, 86, 91};
  for (int n = 0; n < 3; ++n) AddBell(out, 0.12 * n, notes[n], 0.4, 0.6 + 0.1 * n);
  Finish(out);
  return out;
}

std::vector<float> PopupPop() {
  // A bubble: a quick upward sweep with a soft click at its start.
  std::vector<float> out = Silence(effect_seconds::kPopupPop);
  AddBlip(out, 0, 0.07, 380, 1100, 0.02, 1.0, 0.2);
  Noise noise(0x909u);
  OnePoleLowpass soft(3000, kRate);
  for (std::size_t i = 0; i < 100 && i < out.size(); ++i)
    out[i] += static_cast<float>(0.3 * soft.Process(noise.Next()) * (1.0 - static_cast<double>(i) / 100.0));
  Finish(out, 0.8);
  return out;
}

}  // namespace engine::synth
