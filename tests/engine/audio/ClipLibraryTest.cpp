#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

double Peak(const AudioClip& clip) {
  double peak = 0;
  for (std::size_t i = 0; i < clip.samples(); ++i) peak = std::fmax(peak, std::fabs(clip.data()[i]));
  return peak;
}

// Average absolute step between neighbouring samples.
double MeanStep(const AudioClip& clip) {
  double sum = 0;
  for (std::size_t i = 1; i < clip.samples(); ++i) sum += std::fabs(clip.data()[i] - clip.data()[i - 1]);
  return sum / static_cast<double>(clip.samples() - 1);
}

TEST(ClipLibraryTest, EveryNamedClipIsThereAudibleAndBelowClipping) {
  const std::vector<std::string> names = ClipLibrary::Names();
  EXPECT_EQ(names.size(), 16u);
  for (const std::string& name : names) {
    AudioClipPtr clip = ClipLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(Peak(*clip), 0.1) << name;
    EXPECT_LE(Peak(*clip), 0.8) << name;
    if (ClipLibrary::IsMusic(name)) {
      EXPECT_GE(clip->length(), 30.0f) << name;  // how far it sits under the effects: SoundMixTest
    } else {
      EXPECT_LT(clip->length(), 1.0f) << name;
    }
  }
  EXPECT_EQ(ClipLibrary::Get(clips::kBgm02), ClipLibrary::Get(clips::kBgm02));  // made once
}

TEST(ClipLibraryTest, MusicLoopsWithoutASeamAndNeverDropsOut) {
  for (const char* name : {clips::kBgm01, clips::kBgm02, clips::kBgm03, clips::kBgm04, clips::kBgm05}) {
    AudioClipPtr clip = ClipLibrary::Get(name);
    const float* s = clip->data();
    const double seam = std::fabs(s[0] - s[clip->samples() - 1]);
    EXPECT_LT(seam, 4 * MeanStep(*clip) + 1e-3) << name;
    // No 10 ms between the notes falls (nearly) silent.
    std::size_t run = 0, longest = 0;
    for (std::size_t i = 0; i < clip->samples(); ++i) {
      run = std::fabs(s[i]) < 1e-4f ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_LT(longest, static_cast<std::size_t>(clip->frequency() / 100)) << name;
  }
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

}  // namespace
