#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"
#include "tests/support/ContentHash.h"

using namespace engine;

namespace {

double Peak(const AudioClip& clip) {
  double peak = 0;
  for (std::size_t i = 0; i < clip.samples(); ++i) peak = std::fmax(peak, std::fabs(clip.data()[i]));
  return peak;
}

TEST(ClipLibraryTest, EveryNamedClipIsThereAudibleAndBelowClipping) {
  const std::vector<std::string> names = ClipLibrary::Names();
  EXPECT_EQ(names.size(), 22u);
  for (const std::string& name : names) {
    AudioClipPtr clip = ClipLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_TRUE(clip->lengthKnown()) << name;  // a headless run times its voices without making it
    EXPECT_GT(Peak(*clip), 0.1) << name;
    EXPECT_LE(Peak(*clip), 0.8) << name;
    if (ClipLibrary::IsMusic(name)) {
      EXPECT_GE(clip->length(), 30.0f) << name;  // how far it sits under the effects: SoundMixTest
    } else {
      EXPECT_LT(clip->length(), 1.5f) << name;
    }
  }
  EXPECT_EQ(ClipLibrary::Get(clips::kBgm02), ClipLibrary::Get(clips::kBgm02));  // made once
}

// A track is costly to make: the library keeps it only while something holds it, so a new one
// is made when it is wanted again; the effects stay for the run. Without a device nothing is
// made ahead.
TEST(ClipLibraryTest, MusicIsKeptOnlyWhileItIsHeld) {
  std::weak_ptr<const AudioClip> track;
  {
    const AudioClipPtr held = ClipLibrary::Get(clips::kBgm04);
    track = held;
    EXPECT_EQ(ClipLibrary::Get(clips::kBgm04), held);
  }
  EXPECT_TRUE(track.expired());
  const std::weak_ptr<const AudioClip> effect = ClipLibrary::Get(clips::kButtonPush);
  EXPECT_FALSE(effect.expired());
  ASSERT_FALSE(ClipLibrary::MakesAhead());
  ClipLibrary::Prepare(clips::kBgm04);
  EXPECT_FALSE(ClipLibrary::Get(clips::kBgm04)->made());
}

// The music is stereo: its channels differ, each loops without a seam and never drops out.
TEST(ClipLibraryTest, MusicLoopsWithoutASeamAndNeverDropsOut) {
  for (const char* name : {clips::kBgm01, clips::kBgm02, clips::kBgm03, clips::kBgm04, clips::kBgm05}) {
    AudioClipPtr clip = ClipLibrary::Get(name);
    ASSERT_EQ(clip->channels(), 2) << name;
    const std::size_t n = clip->samples();
    double apart = 0;
    for (int channel = 0; channel < 2; ++channel) {
      auto s = [&](std::size_t i) { return clip->data()[i * 2 + static_cast<std::size_t>(channel)]; };
      double steps = 0;
      for (std::size_t i = 1; i < n; ++i) steps += std::fabs(s(i) - s(i - 1));
      EXPECT_LT(std::fabs(s(0) - s(n - 1)), 4 * steps / static_cast<double>(n - 1) + 1e-3) << name;
      // No 10 ms between the notes falls (nearly) silent.
      std::size_t run = 0, longest = 0;
      for (std::size_t i = 0; i < n; ++i) {
        run = std::fabs(s(i)) < 1e-4f ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      EXPECT_LT(longest, static_cast<std::size_t>(clip->frequency() / 100)) << name;
    }
    for (std::size_t i = 0; i < n; ++i) apart += std::fabs(clip->data()[2 * i] - clip->data()[2 * i + 1]);
    EXPECT_GT(apart / static_cast<double>(n), 0.01) << name;
  }
}

// The share of a clip's energy above `cutoffHz` (four one-pole high-passes), in dB.
double HighShareDb(const AudioClip& clip, double cutoffHz) {
  synth::OnePoleHighpass a(cutoffHz, clip.frequency()), b(cutoffHz, clip.frequency()), c(cutoffHz, clip.frequency()),
      d(cutoffHz, clip.frequency());
  double all = 0, high = 0;
  for (std::size_t i = 0; i < clip.samples(); ++i) {
    const double x = clip.data()[i];
    const double h = d.Process(c.Process(b.Process(a.Process(x))));
    all += x * x;
    high += h * h;
  }
  return 10 * std::log10(high / all);
}

TEST(ClipLibraryTest, ClipsPlayAtTheOutputRateAndTheMewsBreathStaysSoft) {
  // At the mixer's own rate nothing is resampled, so no images fold above 11 kHz.
  for (const std::string& name : ClipLibrary::Names()) EXPECT_EQ(ClipLibrary::Get(name)->frequency(), 44100) << name;
  // The breath is low-passed around 6 kHz instead of hissing up to the top.
  EXPECT_LT(HighShareDb(*ClipLibrary::Get(clips::kKittyGoal), 10000), -55.0);
  // No effect hisses on above 12 kHz (unfiltered noise leaves -68 dB there).
  for (const std::string& name : ClipLibrary::Names()) {
    if (ClipLibrary::IsMusic(name)) continue;
    EXPECT_LT(HighShareDb(*ClipLibrary::Get(name), 12000), -80.0) << name;
  }
}

// The RMS in dB of a clip's sound below `cutoffHz` (two one-pole low-passes) from `from` to `to`
// seconds.
double LowDb(const AudioClip& clip, double cutoffHz, double from, double to) {
  synth::OnePoleLowpass a(cutoffHz, clip.frequency()), b(cutoffHz, clip.frequency());
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < clip.samples(); ++i) {
    const double low = b.Process(a.Process(clip.data()[i]));
    const double t = static_cast<double>(i) / clip.frequency();
    if (t >= from && t < to) {
      sum += low * low;
      ++n;
    }
  }
  return 10 * std::log10(std::max(sum / std::max<std::size_t>(n, 1), 1e-30));
}

// A boom: deep sound that rolls on, not a low tone that dies in a tenth of a second.
TEST(ClipLibraryTest, TheExplosionIsABoom) {
  const AudioClip& boom = *ClipLibrary::Get(clips::kExplosion);
  // (The falling tone it replaces had fallen by 21 dB.)
  EXPECT_GT(LowDb(boom, 200, 0.3, 0.4), LowDb(boom, 200, 0, 0.1) - 16.0);
}

TEST(ClipLibraryTest, SynthesisIsDeterministicAndTracksDiffer) {
  EXPECT_EQ(synth::Music(1), synth::Music(1));
  EXPECT_EQ(synth::Explosion(), synth::Explosion());
  EXPECT_NE(synth::Music(0).size(), synth::Music(2).size());
}

TEST(ClipLibraryTest, GoalVoiceSweepsUpThenDown) {
  AudioClipPtr mew = ClipLibrary::Get(clips::kKittyGoal);
  // The fundamental of a window, by its strongest autocorrelation between 300 and 1500 Hz.
  auto pitchAt = [&](double from, double to) {
    const int rate = mew->frequency();
    const std::size_t a = static_cast<std::size_t>(from * rate), b = static_cast<std::size_t>(to * rate);
    int bestLag = 0;
    double best = -1;
    for (int lag = rate / 1500; lag <= rate / 300; ++lag) {
      double sum = 0;
      for (std::size_t i = a; i + lag < b; ++i) sum += mew->data()[i] * mew->data()[i + lag];
      if (sum > best) {
        best = sum;
        bestLag = lag;
      }
    }
    return static_cast<double>(rate) / bestLag;
  };
  const double start = pitchAt(0.0, 0.03), top = pitchAt(0.1, 0.13), end = pitchAt(0.3, 0.34);
  EXPECT_NEAR(start, 650, 120);
  EXPECT_NEAR(top, 880, 120);
  EXPECT_NEAR(end, 530, 120);
  EXPECT_GT(top, start);
  EXPECT_GT(top, end);
}

TEST(ClipLibraryTest, UnknownNameIsReported) {
  Log::ClearEntries();
  EXPECT_EQ(ClipLibrary::Get("SE_Nothing"), nullptr);
  EXPECT_TRUE(Log::Contains("no clip named \"SE_Nothing\""));
  EXPECT_FALSE(ClipLibrary::Has("SE_Nothing"));
  EXPECT_TRUE(ClipLibrary::Has(clips::kStarGet));
}

TEST(ClipLibraryTest, MusicKnowsItsLengthBeforeItIsMade) {
  for (int track = 0; track < 5; ++track)
    EXPECT_EQ(synth::MusicFrames(track) * synth::kMusicChannels, synth::Music(track).size()) << track;
}

// A track starts at its recorded gain; the music changed on purpose records the new one.
TEST(ClipLibraryTest, EachTrackPlaysAtItsMeasuredGain) {
  for (int track = 0; track < 5; ++track)
    EXPECT_EQ(synth::RecordedMusicGain(track), synth::MeasuredMusicGain(track))
        << "track " << track << " measures " << std::hexfloat << synth::MeasuredMusicGain(track);
}

// A playing track is made a block at a time: any block, the loop's end included (where the
// last bar's tails wrap round to its start), holds the very samples of the whole track.
TEST(ClipLibraryTest, StreamedMusicIsTheWholeTrackBitForBit) {
  for (int track : {0, 4}) {
    SCOPED_TRACE(track);
    const std::vector<float> whole = synth::Music(track);
    const std::unique_ptr<ClipStream> stream = synth::MusicStream(track);
    stream->Prepare();
    constexpr std::size_t c = synth::kMusicChannels;
    const std::size_t n = whole.size() / c;
    for (auto [first, count] :
         {std::pair<std::size_t, std::size_t>{0, 5000}, {32767, 3}, {123457, 40000}, {n - 700, 700}}) {
      std::vector<float> block(count * c);
      stream->Render(first, count, block.data());
      EXPECT_EQ(block, std::vector<float>(whole.begin() + static_cast<std::ptrdiff_t>(first * c),
                                          whole.begin() + static_cast<std::ptrdiff_t>((first + count) * c)))
          << first;
    }
  }
}

// What each recipe makes, bit for bit. A change of sound on purpose records new values here;
// any other change (speed work, refactoring) must leave them alone.
TEST(ClipLibraryTest, EveryClipIsMadeAsRecorded) {
  const std::map<std::string, std::uint64_t> expected = {
      {"BGM_01", 0x261dc71704fdb37full},          {"BGM_02", 0x8e686cd3a9684645ull},
      {"BGM_03", 0x99f2e920b7171090ull},          {"BGM_04", 0x1c18c9ebf771a306ull},
      {"BGM_05", 0xaf9edb1610789792ull},          {"SE_KittyGoal", 0xf50f266d98fcb684ull},
      {"SE_Failure", 0xd2eb446f5631db42ull},      {"SE_ButtonPush", 0x6a5ea364c4a524a4ull},
      {"SE_ButtonEnter", 0x48da0fbd171acd39ull},  {"SE_ButtonExit", 0xb9b13b3bbe753768ull},
      {"SE_PointerEnter", 0x75c8de64bfff2e5dull}, {"SE_PointerDown", 0x1c3f5868b6b6702cull},
      {"SE_PointerExit", 0x2537a54a635ffebfull},  {"SE_Explosion", 0x987f06c2f8f413d2ull},
      {"SE_StarGet", 0x8d4345c10833592eull},      {"SE_BlinkTick", 0x1720439ff2086dd1ull},
      {"SE_Stretch", 0xef057cc71bef4f18ull},      {"SE_FlipBoing", 0xd99fd1f74386b781ull},
      {"SE_ClearSting", 0xf74ffa15a38e3d25ull},   {"SE_GaugeTick", 0xd556942bf3c7a204ull},
      {"SE_SkinChime", 0x207c8042d0812f70ull},    {"SE_PopupPop", 0xe3338aa0972dbc60ull},
  };
  std::map<std::string, std::uint64_t> made;
  for (const std::string& name : ClipLibrary::Names()) {
    AudioClipPtr clip = ClipLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    testing_support::ContentHash h;
    h.Value(clip->frequency())
        .Value(clip->channels())
        .Bytes(clip->data(), clip->samples() * clip->channels() * sizeof(float));
    made[name] = h.value();
  }
  EXPECT_EQ(made, expected);
}

}  // namespace
