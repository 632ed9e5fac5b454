// The background-music loops: pentatonic melodies over a bass line and soft drums, in three
// sections of eight bars: A (the theme and its answer), B (its own chords, melody, bass and
// accompaniment) and A again with the theme an octave up and new turns before the closing bar.
// A drum fill ends each section. Every note is written into a buffer that wraps round, so the
// tails of the last bar sound at the start and the loop has no seam. Each part sits at its own
// place of the stereo picture.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthClips.h"

namespace engine::synth {

namespace {

constexpr double kRate = kMusicRate;
constexpr int kBars = 24;
constexpr int kSectionBars = 8;
constexpr int kTracks = 5;
constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};
// Places in the stereo picture (-1 left .. 1 right): the far channel turned down, as the mixer
// pans (engine::AudioEngine::PanLeft and PanRight).
constexpr float kLeadPan = -0.25f, kChordPan = 0.3f, kSnarePan = 0.1f, kHatPan = 0.35f;

struct Chord {
  int root;  // semitones above the key
  bool minor;
};

struct Style {
  double bpm;
  int key;           // MIDI note of the key's tonic, in the bass octave plus one
  Chord chords[4];   // sections A
  Chord chordsB[4];  // section B
  bool squareLead;
  bool arpeggio;  // square arpeggio in A, else a soft triangle pad (B has the other one)
  int bassPattern;
  int bassPatternB;
  bool sixteenthHats;
  std::uint32_t seed;
};

// Meadow, beach, snow, town, night.
const Style kStyles[kTracks] = {
    {112,
     60,
     {{0, false}, {7, false}, {9, true}, {5, false}},
     {{5, false}, {0, false}, {2, true}, {7, false}},
     true,
     false,
     0,
     1,
     false,
     0xC0FFEEu},
    {104,
     53,
     {{0, false}, {9, true}, {5, false}, {7, false}},
     {{5, false}, {4, true}, {9, true}, {7, false}},
     false,
     true,
     1,
     2,
     false,
     0xBEEF01u},
    {120,
     55,
     {{0, false}, {5, false}, {0, false}, {7, false}},
     {{9, true}, {5, false}, {2, true}, {7, false}},
     true,
     true,
     2,
     0,
     true,
     0x5EED03u},
    {108,
     57,
     {{0, false}, {4, true}, {5, false}, {7, false}},
     {{9, true}, {2, true}, {5, false}, {7, false}},
     true,
     true,
     1,
     0,
     true,
     0x70A7A4u},
    {100,
     58,
     {{9, true}, {5, false}, {0, false}, {7, false}},
     {{2, true}, {5, false}, {9, true}, {7, false}},
     false,
     false,
     0,
     2,
     false,
     0x2A17E5u},
};

int SectionOf(int bar) { return bar / kSectionBars; }  // 0 A, 1 B, 2 A again
const Chord& ChordAt(const Style& style, int bar) {
  return SectionOf(bar) == 1 ? style.chordsB[bar % 4] : style.chords[bar % 4];
}

struct Note {
  double beat;   // start, in beats from the loop's start
  double beats;  // length
  int degree;    // pentatonic degree of the melody; < 0 is a rest
};

int MelodyPitch(const Style& style, int degree) {
  degree = std::max(degree, 0);
  return style.key + 12 + 12 * (degree / 5) + kPentatonic[degree % 5];
}

bool IsChordTone(const Style& style, const Chord& chord, int pitch) {
  const int third = chord.minor ? 3 : 4;
  const int rel = ((pitch - style.key - chord.root) % 12 + 12) % 12;
  return rel == 0 || rel == third || rel == 7;
}

// One bar of melody (eight eighths), starting from `degree`, which it updates.
std::vector<Note> MakeBar(const Style& style, const Chord& chord, double barBeat, int& degree, Noise& rng,
                          bool closing) {
  static const int kRhythms[][6] = {
      {2, 2, 2, 2, 0, 0}, {1, 1, 2, 2, 2, 0}, {3, 1, 2, 2, 0, 0}, {2, 1, 1, 4, 0, 0},
      {4, 2, 2, 0, 0, 0}, {2, 2, 4, 0, 0, 0}, {1, 1, 1, 1, 4, 0}, {2, 2, 1, 1, 2, 0},
  };
  const int* rhythm = closing ? kRhythms[4] : kRhythms[rng.Below(8)];
  std::vector<Note> notes;
  double at = 0;
  for (int i = 0; i < 6 && rhythm[i] > 0; ++i) {
    const bool strong = at == 0 || at == 4;
    int next = degree;
    // Strong beats lean on a chord tone near the line; others step by one or two.
    if (strong) {
      int best = degree, bestDistance = 99;
      for (int d = std::max(0, degree - 3); d <= std::min(9, degree + 3); ++d) {
        if (!IsChordTone(style, chord, MelodyPitch(style, d))) continue;
        const int distance = std::abs(d - degree) + (rng.Chance(0.3f) ? 1 : 0);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = d;
        }
      }
      next = best;
    } else {
      const int steps[] = {-2, -1, -1, 1, 1, 2, 0};
      next = std::clamp(degree + steps[rng.Below(7)], 0, 9);
    }
    degree = next;
    const bool rest = !strong && rng.Chance(0.08f);
    notes.push_back({barBeat + at * 0.5, rhythm[i] * 0.5, rest ? -1 : next});
    at += rhythm[i];
  }
  if (closing) {
    // End the phrase on the tonic, held.
    notes.back().degree = degree >= 3 ? 5 : 0;
    degree = notes.back().degree;
  }
  return notes;
}

std::vector<Note> MakeMelody(const Style& style, Noise& rng) {
  int degree = 5;
  std::vector<std::vector<Note>> a(4), b(4);
  for (int i = 0; i < 4; ++i) a[i] = MakeBar(style, style.chords[i], 0, degree, rng, false);
  std::vector<Note> aAnswer = MakeBar(style, style.chords[3], 0, degree, rng, false);
  for (int i = 0; i < 4; ++i) b[i] = MakeBar(style, style.chordsB[i], 0, degree, rng, false);
  std::vector<Note> bTurn[2];  // the repeat of B turns elsewhere in its second half
  for (int i = 0; i < 2; ++i) bTurn[i] = MakeBar(style, style.chordsB[2 + i], 0, degree, rng, i == 1);
  std::vector<Note> aTurn[2];  // so does the theme's return
  for (int i = 0; i < 2; ++i) aTurn[i] = MakeBar(style, style.chords[2 + i], 0, degree, rng, false);
  std::vector<Note> aClosing = MakeBar(style, style.chords[3], 0, degree, rng, true);

  const std::vector<Note>* order[kBars] = {
      &a[0], &a[1], &a[2],     &a[3],     &a[0], &a[1], &a[2],     &aAnswer,   // A
      &b[0], &b[1], &b[2],     &b[3],     &b[0], &b[1], &bTurn[0], &bTurn[1],  // B
      &a[0], &a[1], &aTurn[0], &aTurn[1], &a[0], &a[1], &a[2],     &aClosing,  // A again
  };
  std::vector<Note> melody;
  for (int bar = 0; bar < kBars; ++bar) {
    // The theme comes back an octave up for its first four bars.
    const int lift = bar >= 2 * kSectionBars && bar < 2 * kSectionBars + 4 ? 5 : 0;
    for (Note n : *order[bar]) {
      n.beat += bar * 4.0;
      if (n.degree >= 0 && n.degree + lift <= 12) n.degree += lift;
      melody.push_back(n);
    }
  }
  return melody;
}

// One sound of a loop: a note, or a drum hit with the noise it starts from.
struct Event {
  enum class Kind { Tone, Kick, Snare, Hat };
  Event(Kind kind_, long long first_, long long count_, double level_)
      : kind(kind_), first(first_), count(count_), level(level_) {}
  Kind kind;
  long long first;  // its first sample; past the loop's end it wraps to the start
  long long count;  // its length in samples
  double level;
  float pan = 0;
  double hold = 0, hz = 0, cutoff = 0, vibrato = 0;  // tones
  bool square = false;
  Adsr env;
  Noise noise{1};  // snares and hats
};

// The loop as a list of sounds, in the order they are added into the buffer: any stretch of
// samples is made by adding, in that order, what each sound puts there, so every sample gets
// the same additions in the same order whether the loop is made whole or a block at a time.
class Score {
 public:
  explicit Score(const Style& style) : beat_(60.0 / style.bpm * kRate) {
    // Every kick is the same pitch-dropping thump; every snare has the same tonal body under
    // its own noise: each is made once.
    double phase = 0;
    for (long long i = 0; i < static_cast<long long>(0.3 * kRate); ++i) {
      const double t = static_cast<double>(i) / kRate;
      phase += (45.0 + 95.0 * std::exp(-t / 0.04)) / kRate;
      phase -= std::floor(phase);
      kick_.push_back(std::sin(kTwoPi * phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.09));
    }
    phase = 0;
    for (long long i = 0; i < static_cast<long long>(0.2 * kRate); ++i) {
      const double t = static_cast<double>(i) / kRate;
      phase += 190.0 / kRate;
      phase -= std::floor(phase);
      snareBody_.push_back(std::sin(kTwoPi * phase) * std::exp(-t / 0.04) * 0.6);
      snareDecay_.push_back(std::exp(-t / 0.06));
    }
  }

  long long At(double beat) const { return std::llround(beat * beat_); }
  double Seconds(double beats) const { return beats * beat_ / kRate; }

  void Tone(double beat, double beats, double midi, double level, bool square, double cutoff, const Adsr& env,
            double vibrato = 0, float pan = 0) {
    Event e{Event::Kind::Tone, At(beat), 0, level};
    e.pan = pan;
    e.hold = Seconds(beats);
    e.count = static_cast<long long>(env.Length(e.hold) * kRate);
    e.hz = MidiToHz(midi);
    e.cutoff = cutoff;
    e.vibrato = vibrato;
    e.square = square;
    e.env = env;
    events_.push_back(e);
  }

  void Kick(double beat, double level) {
    events_.emplace_back(Event::Kind::Kick, At(beat), static_cast<long long>(kick_.size()), level);
  }

  // Drum noise runs on from hit to hit: each hit keeps the state it starts from.
  void Snare(double beat, double level, Noise& noise) {
    Hit(Event::Kind::Snare, beat, static_cast<long long>(snareBody_.size()), level, noise, kSnarePan);
  }
  void Hat(double beat, double level, Noise& noise) {
    Hit(Event::Kind::Hat, beat, static_cast<long long>(0.06 * kRate), level, noise, kHatPan);
  }

  // Adds every sound's share of frames [from, from + count) of a loop of `loop` frames into
  // out (which holds those frames, interleaved stereo).
  void AddInto(long long loop, long long from, long long count, float* out) const {
    for (const Event& e : events_) {
      const long long need = Reach(e, loop, from, from + count);
      if (need <= 0) continue;
      const double left = AudioEngine::PanLeft(e.pan), right = AudioEngine::PanRight(e.pan);
      auto add = [&](long long i, double value) {
        long long index = e.first + i;
        if (index >= loop || index < 0) {
          index %= loop;
          if (index < 0) index += loop;
        }
        if (index >= from && index < from + count) {
          float* frame = out + (index - from) * 2;
          frame[0] += static_cast<float>(value * left);
          frame[1] += static_cast<float>(value * right);
        }
      };
      Sound(e, need, add);
    }
  }

 private:
  void Hit(Event::Kind kind, double beat, long long count, double level, Noise& noise, float pan) {
    Event e{kind, At(beat), count, level};
    e.noise = noise;
    e.pan = pan;
    for (long long i = 0; i < count; ++i) noise.Next();
    events_.push_back(e);
  }

  // How many of the sound's samples must be made for it to reach every sample it puts in
  // [from, to) of the loop (0: it puts none there).
  static long long Reach(const Event& e, long long loop, long long from, long long to) {
    auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    long long need = 0;
    for (long long k = floorDiv(e.first - to, loop); k <= floorDiv(e.first + e.count - 1 - from, loop); ++k) {
      const long long lo = std::max(e.first, from + k * loop), hi = std::min(e.first + e.count, to + k * loop);
      if (lo < hi) need = std::max(need, hi - e.first);
    }
    return need;
  }

  // The sound's first `need` samples, given to add(i, value) one by one.
  template <typename Add>
  void Sound(const Event& e, long long need, Add& add) const {
    switch (e.kind) {
      case Event::Kind::Tone: {
        OnePoleLowpass soften(e.cutoff, kRate);
        double phase = 0;
        // The vibrato's sine turns by rotation, one multiply a sample instead of a sin().
        const double turn = kTwoPi * 5.5 / kRate;
        const double turnCos = std::cos(turn), turnSin = std::sin(turn);
        double wobbleSin = 0, wobbleCos = 1;
        for (long long i = 0; i < need; ++i) {
          const double t = static_cast<double>(i) / kRate;
          const double wobble = e.vibrato > 0 && t > 0.15 ? 1.0 + e.vibrato * wobbleSin : 1.0;
          const double nextSin = wobbleSin * turnCos + wobbleCos * turnSin;
          wobbleCos = wobbleCos * turnCos - wobbleSin * turnSin;
          wobbleSin = nextSin;
          const double dt = e.hz * wobble / kRate;
          phase += dt;
          if (phase >= 1.0) phase -= 1.0;
          const double v = e.square ? Square(phase, dt) : Triangle(phase);
          add(i, e.level * e.env.At(t, e.hold) * soften.Process(v));
        }
        break;
      }
      case Event::Kind::Kick:
        for (long long i = 0; i < need; ++i) add(i, e.level * kick_[static_cast<std::size_t>(i)]);
        break;
      case Event::Kind::Snare: {
        Noise noise = e.noise;
        OnePoleHighpass high(900, kRate);
        OnePoleLowpass low(5000, kRate);
        for (long long i = 0; i < need; ++i) {
          const double rattle = low.Process(high.Process(noise.Next())) * snareDecay_[static_cast<std::size_t>(i)];
          add(i, e.level * (snareBody_[static_cast<std::size_t>(i)] + rattle));
        }
        break;
      }
      case Event::Kind::Hat: {
        Noise noise = e.noise;
        OnePoleHighpass high(6500, kRate);
        for (long long i = 0; i < need; ++i) {
          const double t = static_cast<double>(i) / kRate;
          add(i, e.level * high.Process(noise.Next()) * std::exp(-t / 0.015));
        }
        break;
      }
    }
  }

  double beat_;  // samples per beat
  std::vector<double> kick_, snareBody_, snareDecay_;
  std::vector<Event> events_;
};

void AddBass(const Style& style, Score& r) {
  const Adsr env{0.005, 0.25, 0.65, 0.06};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = ChordAt(style, bar);
    const double root = style.key - 12 + chord.root;
    const double b = bar * 4.0;
    switch (SectionOf(bar) == 1 ? style.bassPatternB : style.bassPattern) {
      case 0:
        r.Tone(b, 1.6, root, 0.42, false, 900, env);
        r.Tone(b + 2, 0.9, root + 7, 0.36, false, 900, env);
        r.Tone(b + 3, 0.9, root, 0.36, false, 900, env);
        break;
      case 1:
        for (int e = 0; e < 8; ++e) {
          const double pitch = (e == 3 || e == 7) ? root + 7 : (e == 5 ? root + 12 : root);
          r.Tone(b + e * 0.5, 0.4, pitch, e % 2 == 0 ? 0.38 : 0.3, false, 800, env);
        }
        break;
      default:
        r.Tone(b, 0.9, root, 0.42, false, 900, env);
        r.Tone(b + 1.5, 0.4, root + 12, 0.3, false, 900, env);
        r.Tone(b + 2, 0.9, root + 7, 0.38, false, 900, env);
        r.Tone(b + 3.5, 0.4, root + 5, 0.3, false, 900, env);
        break;
    }
  }
}

void AddHarmony(const Style& style, Score& r) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = ChordAt(style, bar);
    const int root = style.key + chord.root;
    const int tones[3] = {root, root + (chord.minor ? 3 : 4), root + 7};
    // A soft held root and fifth under everything, so that no rest of the other parts falls
    // silent.
    const Adsr drone{0.08, 0.3, 0.8, 0.4};
    for (int tone : {tones[0], tones[2]}) r.Tone(bar * 4.0, 3.9, tone, 0.035, false, 900, drone);
    if (style.arpeggio != (SectionOf(bar) == 1)) {
      const Adsr env{0.004, 0.12, 0.3, 0.05};
      const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
      for (int e = 0; e < 8; ++e)
        r.Tone(bar * 4.0 + e * 0.5, 0.35, tones[order[e]] + 12, 0.07, true, 1800, env, 0, kChordPan);
    } else {
      const Adsr env{0.12, 0.4, 0.7, 0.3};
      for (int tone : tones) r.Tone(bar * 4.0, 3.6, tone, 0.07, false, 1500, env, 0, kChordPan);
    }
  }
}

void AddDrums(const Style& style, Score& r, Noise& noise) {
  for (int bar = 0; bar < kBars; ++bar) {
    const double b = bar * 4.0;
    const bool fill = bar % kSectionBars == kSectionBars - 1;
    const bool inB = SectionOf(bar) == 1;
    r.Kick(b, 0.55);
    r.Kick(b + 2, 0.5);
    if ((style.bassPattern == 2 || inB) && bar % 2 == 1 && !fill) r.Kick(b + 3.5, 0.35);
    r.Snare(b + 1, 0.16, noise);
    if (fill) {
      // A short roll into the next section.
      for (double at : {3.0, 3.25, 3.5, 3.75}) r.Snare(b + at, 0.1 + 0.03 * (at - 3.0) * 4, noise);
    } else {
      r.Snare(b + 3, 0.16, noise);
    }
    const int steps = style.sixteenthHats != inB ? 16 : 8;
    for (int s = 0; s < steps; ++s) {
      const double level = (s % (steps / 4) == steps / 8) ? 0.09 : 0.05;
      r.Hat(b + s * 4.0 / steps, level, noise);
    }
  }
}

// A track's whole score: melody, bass, harmony, drums.
Score MakeScore(const Style& style) {
  Score r(style);
  Noise rng(style.seed);
  Noise drumNoise(style.seed ^ 0x9e3779b9u);

  const Adsr leadEnv{0.006, 0.12, 0.55, 0.08};
  for (const Note& n : MakeMelody(style, rng)) {
    if (n.degree < 0) continue;
    const double level = style.squareLead ? 0.2 : 0.34;
    r.Tone(n.beat, n.beats * 0.85, MelodyPitch(style, n.degree), level, style.squareLead, 2600, leadEnv, 0.006,
           kLeadPan);
  }
  AddBass(style, r);
  AddHarmony(style, r);
  AddDrums(style, r, drumNoise);
  return r;
}

constexpr double kPeak = 0.6, kRms = 0.15;

const Style& StyleOf(int track) { return kStyles[std::clamp(track, 0, kTracks - 1)]; }

// The gain that brings a whole loop to its level: one pass over all of it, keeping only the
// peak and the RMS.
double MeasureGain(const Score& score, long long frames) {
  constexpr long long kPassBlock = 1 << 18;
  std::vector<float> block;
  Level level;
  for (long long from = 0; from < frames; from += kPassBlock) {
    const long long count = std::min(kPassBlock, frames - from);
    block.assign(static_cast<std::size_t>(count) * kMusicChannels, 0.0f);
    score.AddInto(frames, from, count, block.data());
    level.Add(block);
  }
  return level.Gain(kPeak, kRms).value_or(1.0);
}

// Each track's gain as MeasureGain finds it, recorded so that a track starts at once rather
// than after a pass over its whole loop (a tenth of a second on the frame that first plays
// it). A change of the music records new values: ClipLibraryTest says which.
constexpr double kRecordedGains[kTracks] = {0x1.1d18c471c919fp-1, 0x1.04f1ebaf69c35p-1, 0x1.1e2ddf8579e4ep-1,
                                            0x1.153719d61fdfdp-1, 0x1.ee8940d138952p-2};

// A track made a block at a time, each block as asked, at its recorded gain.
class MusicStreamOf final : public ClipStream {
 public:
  explicit MusicStreamOf(int track)
      : score_(MakeScore(StyleOf(track))),
        frames_(static_cast<long long>(MusicFrames(track))),
        gain_(kRecordedGains[std::clamp(track, 0, kTracks - 1)]) {}

  void Prepare() override {}

  void Render(std::size_t first, std::size_t count, float* out) const override {
    const std::size_t samples = count * kMusicChannels;
    std::fill(out, out + samples, 0.0f);
    score_.AddInto(frames_, static_cast<long long>(first), static_cast<long long>(count), out);
    for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<float>(out[i] * gain_);
  }

 private:
  Score score_;
  long long frames_;
  double gain_;
};

}  // namespace

std::size_t MusicFrames(int track) { return Buffer::FramesFor(kMusicRate, MusicSeconds(track)); }

double MusicSeconds(int track) { return kBars * 4 * 60.0 / StyleOf(track).bpm; }

std::vector<float> Music(int track) {
  const long long frames = static_cast<long long>(MusicFrames(track));
  std::vector<float> samples(static_cast<std::size_t>(frames) * kMusicChannels);
  if (frames > 0) MakeScore(StyleOf(track)).AddInto(frames, 0, frames, samples.data());
  Normalize(samples, kPeak, kRms);
  return samples;
}

std::unique_ptr<ClipStream> MusicStream(int track) { return std::make_unique<MusicStreamOf>(track); }

double MeasuredMusicGain(int track) {
  return MeasureGain(MakeScore(StyleOf(track)), static_cast<long long>(MusicFrames(track)));
}

double RecordedMusicGain(int track) { return kRecordedGains[std::clamp(track, 0, kTracks - 1)]; }

}  // namespace engine::synth
