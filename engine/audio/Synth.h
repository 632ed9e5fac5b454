#pragma once
// Small building blocks for the clips synthesised at start-up: a seeded noise source,
// band-limited oscillators, envelopes, one-pole filters and a buffer that notes are added
// into (optionally wrapping round, so that a loop's tails land at its start).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift32: the same noise on every run and platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x1234567u) {}
  std::uint32_t NextU32() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Next() { return static_cast<float>(NextU32() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // [-1, 1)
  int Below(int n) { return static_cast<int>(NextU32() % static_cast<std::uint32_t>(n)); }
  bool Chance(float p) { return (NextU32() >> 8) * (1.0f / 16777216.0f) < p; }

 private:
  std::uint32_t state_;
};

// The PolyBLEP step correction for a discontinuity at phase 0 (phase and dt in cycles).
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

inline double Square(double phase, double dt) {
  double v = phase < 0.5 ? 1.0 : -1.0;
  v += PolyBlep(phase, dt);
  double shifted = phase + 0.5;
  if (shifted >= 1.0) shifted -= 1.0;
  v -= PolyBlep(shifted, dt);
  return v;
}

inline double Triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

// Attack-decay-sustain-release over a note held for `hold` seconds, then released.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
  double At(double t, double hold) const {
    if (t < 0) return 0;
    double level;
    if (t < attack) {
      level = t / attack;
    } else if (t < attack + decay) {
      level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    } else {
      level = sustain;
    }
    if (t > hold) {
      const double r = (t - hold) / release;
      if (r >= 1) return 0;
      const double atRelease = At(hold, hold + 1.0);
      return atRelease * (1.0 - r);
    }
    return level;
  }
  double Length(double hold) const { return hold + release; }
};

struct OnePoleLowpass {
  double coefficient = 1, state = 0;
  OnePoleLowpass(double cutoffHz, double rate) { SetCutoff(cutoffHz, rate); }
  void SetCutoff(double cutoffHz, double rate) { coefficient = 1.0 - std::exp(-kTwoPi * cutoffHz / rate); }
  double Process(double x) { return state += coefficient * (x - state); }
};

struct OnePoleHighpass {
  OnePoleLowpass low;
  OnePoleHighpass(double cutoffHz, double rate) : low(cutoffHz, rate) {}
  double Process(double x) { return x - low.Process(x); }
};

// A second-order (Butterworth) low-pass: 12 dB an octave above its cutoff, flat below.
struct BiquadLowpass {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BiquadLowpass(double cutoffHz, double rate) {
    const double w = kTwoPi * cutoffHz / rate;
    const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
    const double c = std::cos(w), a0 = 1.0 + alpha;
    b0 = (1.0 - c) / 2.0 / a0;
    b1 = (1.0 - c) / a0;
    b2 = b0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Mono samples being written; positions past the end wrap to the start when `wrap` is set.
struct Buffer {
  int rate;
  bool wrap;
  std::vector<float> samples;
  Buffer(int sampleRate, double seconds, bool wrapRound)
      : rate(sampleRate), wrap(wrapRound), samples(FramesFor(sampleRate, seconds)) {}
  static std::size_t FramesFor(int sampleRate, double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
  }
  void Add(long long index, double value) {
    const long long n = static_cast<long long>(samples.size());
    if (n == 0) return;
    if (wrap) {
      if (index >= n || index < 0) {
        index %= n;
        if (index < 0) index += n;
      }
    } else if (index < 0 || index >= n) {
      return;
    }
    samples[static_cast<std::size_t>(index)] += static_cast<float>(value);
  }
};

// The peak and the RMS of samples seen in order, a run at a time.
struct Level {
  double maxAbs = 0, sumSq = 0;
  std::size_t count = 0;
  void Add(const std::vector<float>& samples) {
    for (float s : samples) {
      maxAbs = std::fmax(maxAbs, std::fabs(s));
      sumSq += static_cast<double>(s) * s;
    }
    count += samples.size();
  }
  // The gain that brings the peak to at most `peak` and the RMS to at most `rms` (none for silence).
  std::optional<double> Gain(double peak, double rms) const {
    if (maxAbs <= 0 || count == 0) return std::nullopt;
    const double currentRms = std::sqrt(sumSq / static_cast<double>(count));
    return std::fmin(peak / maxAbs, rms / currentRms);
  }
};

// Scales the samples so that their peak is at most `peak` and their RMS at most `rms`.
inline void Normalize(std::vector<float>& samples, double peak, double rms) {
  Level level;
  level.Add(samples);
  const std::optional<double> gain = level.Gain(peak, rms);
  if (!gain) return;
  for (float& s : samples) s = static_cast<float>(s * *gain);
}

// Scales the samples so that their loudest 50 ms have an RMS of `loudness`, keeping the peak
// at most `peak`: short blips and long sounds then come out about as loud as each other.
inline void NormalizeLoudness(std::vector<float>& samples, int rate, double peak, double loudness) {
  const std::size_t window = static_cast<std::size_t>(rate / 20);
  if (samples.empty() || window == 0) return;
  double maxAbs = 0;
  for (float s : samples) maxAbs = std::fmax(maxAbs, std::fabs(s));
  // Running sum of squares over a window sliding one sample at a time.
  double sumSq = 0, loudest = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sumSq += static_cast<double>(samples[i]) * samples[i];
    if (i >= window) sumSq -= static_cast<double>(samples[i - window]) * samples[i - window];
    loudest = std::fmax(loudest, sumSq);
  }
  const double rms = std::sqrt(loudest / static_cast<double>(std::min(window, samples.size())));
  if (maxAbs <= 0 || rms <= 0) return;
  const double gain = std::fmin(peak / maxAbs, loudness / rms);
  for (float& s : samples) s = static_cast<float>(s * gain);
}

}  // namespace engine::synth
